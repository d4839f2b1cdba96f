#pragma once
// Keeps an interface element over an object on screen: every frame the object's screen point, as a
// local point of the element's parent rectangle, plus Offset, becomes the element's local position.
// The dialogue box and the finger of the guide window carry one.
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/rect_transform.h"

class testui : public engine::Cloneable<testui> {
public:
    engine::Ref<engine::GameObject> UI_Camera;  // the interface camera's object (the screen itself)
    engine::Ref<engine::GameObject> obj;        // absent: the follower leaves the element alone
    glm::vec2 Offset{0.0f};                     // in the parent's local units

    // For a box that must stay readable (the dialogue): kept whole inside the parent's rectangle, off the
    // `clearance` half extents round the followed point and off every rectangle of `avoid`, in the free
    // place nearest to where Offset puts it.
    bool keepInside = false;
    glm::vec2 clearance{0.0f};
    std::vector<engine::UiRect> avoid;  // in the parent's local units; set by the box's owner
    // The sizes the box may take, first tried first, where no free place fits it whole (keepInside).
    std::vector<float> fitScales{1.0f};
    // While shown, a rectangle round the followed point whose half size (and the margin) the clearance
    // grows to: the guide's box hole.
    engine::Ref<engine::RectTransform> keepOff;
    float margin = 0.0f;  // kept free along the parent's edges (keepInside)
    // Kept free besides the margin along the top and the bottom edge (keepInside): the heads-up bars, whose
    // gold and buttons a card over them would half hide.
    float topInset = 0.0f;
    float bottomInset = 0.0f;
    // A box about something the player cannot see is noise: it shrinks away while the followed point is
    // outside the parent's rectangle (another station's view, beside the column) and comes back with it.
    // The follower then owns the box's scale.
    bool hideOffView = false;

    void Update() override { Follow(); }
    // One step of the follow (also what Update does).
    void Follow();

    // Where an object appears on screen, in pixels: a scene object's collider middle (its origin without a
    // collider) through the main camera; an interface element's world position already is its screen point.
    static glm::vec3 ScreenPointOf(const engine::GameObject& target);

    // The local position for a box of rectangle `own` (relative to its pivot) nearest to `wanted`, whole
    // inside `bounds` and meeting none of `avoid`. When every place meets one, the place that covers the
    // least of them.
    // `covered`, when given, receives the area of `avoid` the box still covers there.
    static glm::vec2 FreePlace(glm::vec2 wanted, const engine::UiRect& own, const engine::UiRect& bounds,
                               const std::vector<engine::UiRect>& avoid, float* covered = nullptr);

private:
    bool m_hidden = false;
};
