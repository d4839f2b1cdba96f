#pragma once
// Which station view shows a guide's target, and which one the player is in (1 wash, 2 disinfection, 3
// cabinet). A guide whose target lies in another view than the player's gives up its dimming and its card
// there and points at the view button that leads back, so a player who walks away from a guide is never
// left under a mask with its hole off the screen.
//
// The tutorial knows neither the stations nor the cameras: the content gives the guide window's template
// an implementation.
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
};
