#pragma once
// The tutorial's content: the "GuideWindow" template (dimmed background, circle and rectangle masks,
// dialogue box with a portrait, pointing finger with its three animations, click area, copy container,
// arrow), the guide markers of the main window's buttons, and the play scene's GuideEvent with the
// markers of the guides that point into the scene.
#include <memory>

namespace engine {
class Engine;
class GameObject;
class World;
}  // namespace engine

class PlayState;

namespace content {

struct Kit;

// Registers the guide window under the catalogue's path, adds the guide markers to the main window's
// template, and extends the play scene's builder with the tutorial's objects. After the window templates
// and the play scene are registered.
void RegisterGuideContent(engine::Engine& engine, std::shared_ptr<const Kit> kit);

// The template alone (tests).
std::unique_ptr<engine::GameObject> GuideWindowTemplate();
// GuideEvent, pointing at play's ports and drawers, and the scene's guide markers, into a built play scene.
void AddGuideToScene(engine::World& world, std::shared_ptr<PlayState> play);

}  // namespace content
