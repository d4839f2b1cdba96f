#pragma once
// What both highlight masks share: canvas points of screen positions, placing the hole rectangle over a
// guide's target, and the mask material of the controller's own image.
#include <array>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

namespace engine {
class Canvas;
class GameObject;
class Material;
class RectTransform;
}  // namespace engine

namespace guide_mask {

// The x and y of `world` taken as a screen point, as a local point of the canvas's rectangle (canvas
// units from its centre for a root canvas); (0, 0) when there is no canvas or the plane is edge-on.
glm::vec2 WorldToCanvasPos(const engine::Canvas* canvas, glm::vec3 world);
// The middle of a rectangle's world corners (bottom-left, top-left, top-right, bottom-right) on the screen
// plane, where the hole of either mask is centred.
glm::vec3 CornersMiddle(const std::array<glm::vec3, 4>& corners);
// Moves the hole rectangle so that it lies over the target on screen as it is seen now; nothing without a
// target.
void PlaceHole(engine::RectTransform& hole, const engine::GameObject* target);

// A rectangle on the screen, in pixels.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};
// What a finger can press of the target, on the screen as it is seen now: an interface element's
// rectangle; a scene object's collider through the main camera, or, without one of its own, the colliders
// of its shown children (a drawer's slots). Nothing when it has no shape or lies behind the camera.
std::optional<ScreenRect> ScreenRectOf(const engine::GameObject& target);
// Lays the hole rectangle over the target's screen rectangle with `margin` canvas units on each side;
// false, and the hole left as it was, when the target has no shape to fit.
bool FitHole(engine::RectTransform& hole, const engine::GameObject* target, float margin);
// The root canvas above the object (the mask's own screen), or nullptr.
engine::Canvas* OwnCanvas(const engine::GameObject& go);
// The mask material of the image on the object, made the object's own on first use so that the window
// template and its copies never share the hole; nullptr without an image.
std::shared_ptr<engine::Material> OwnMaterial(engine::GameObject& go);
// The object's own mask material with the hole's centre (canvas units) written, if it has moved; nullptr
// without an image.
std::shared_ptr<engine::Material> CentreHole(engine::GameObject& go, glm::vec2 centre);

}  // namespace guide_mask
