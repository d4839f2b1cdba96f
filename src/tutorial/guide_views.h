#pragma once
// Which station view shows a guide's target, and which one the player is in (1 wash, 2 disinfection, 3
// cabinet). A guide whose target lies in another view than the player's gives up its dimming and its card
// there and points at the view button that leads back, so a player who walks away from a guide is never
// left under a mask with its hole off the screen. And the card must not hide what its text speaks of.
//
// The tutorial knows neither the stations nor the cameras: the content gives the guide window's template
// an implementation.
#include <vector>

namespace engine {
class GameObject;
}

class GuideViews {
public:
    virtual ~GuideViews() = default;

    // The view that shows the scene object `target`; 0 when no view owns it.
    virtual int ViewOf(const engine::GameObject& target) const = 0;
    // The view the player is in; 0 before any.
    virtual int CurrentView() const = 0;
    // What the text of guide `id` speaks of besides its target `target` (the machines and their prices, the
    // baskets on the rail, the drawers): the card keeps off it all.
    virtual std::vector<engine::GameObject*> NamedBy(int id, const engine::GameObject& target) const = 0;
};
