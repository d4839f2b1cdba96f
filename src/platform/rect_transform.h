#pragma once
// Rectangle layout for UI nodes. A RectTransform sits beside the object's Transform and drives its local
// position: the pivot is placed at the anchor reference point of the parent's rectangle plus
// anchoredPosition. Units are canvas units (reference pixels); the root canvas maps one canvas unit to
// CanvasScaler::ScaleFactor() screen pixels, so the world positions of UI nodes are screen pixels.
// Moving the Transform directly (a tween, SetPosition) is folded back into anchoredPosition.
#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace engine {

// A rectangle in a node's local space: x, y is its bottom-left corner relative to the pivot.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform final : public Cloneable<RectTransform, Component> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    glm::vec2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent's rectangle
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};          // 0..1 of this rectangle
    glm::vec2 sizeDelta{100.0f, 100.0f};  // size minus the anchors' span of the parent's size
    // When set, the rectangle is at most this wide for its height (width / height), narrowed about its
    // pivot: stretched over a wide parent it becomes a column of that aspect.
    std::optional<float> maxAspect;

    glm::vec2 AnchoredPosition() const;  // the pivot relative to the anchor reference point
    void SetAnchoredPosition(glm::vec2 position);

    // The rectangle in local units (relative to the pivot), from the parent's current size.
    UiRect Rect() const;
    // Corners in world space (screen pixels for a node on a screen canvas), in the order bottom-left,
    // top-left, top-right, bottom-right; they follow the rotation and scale of the node and its parents.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    void GetWorldCorners(std::array<glm::vec3, 4>& corners) const { corners = GetWorldCorners(); }
    // Makes the size along one axis `size` local units, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The corners relative to the anchor corners (the stretch form of sizeDelta and anchoredPosition).
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);
    // Shorthand for content: anchors at one point, the given size and position.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
    // Anchors stretched over the whole parent, no offsets.
    void Stretch();

    // Writes the Transform's local position from the layout (the UiSystem does it for every node each
    // frame; the parent's rectangle may have changed).
    void ApplyLayout();
    // The parent's rectangle in the parent's local units (a zero rectangle when the parent has no layout).
    UiRect ParentRect() const;
    // ApplyLayout() and Rect() for a node that is not a root canvas, with its parent's rectangle given: the
    // UI system lays a whole tree out in one walk this way.
    void ApplyLayoutIn(const UiRect& parentRect);
    UiRect RectIn(const UiRect& parentRect) const;

private:
    void Sync() const;  // folds a direct move of the Transform into anchoredPosition
    glm::vec2 AnchorReference(const UiRect& parent) const;

    mutable glm::vec2 m_anchoredPosition{0.0f};
    mutable glm::vec2 m_written{0.0f};  // the local position this layout last wrote
    mutable bool m_hasWritten = false;
};

}  // namespace engine
