/*
 * Works out a rectangle's size and local position from its parent's rectangle, the anchors and the
 * pivot. Sizes are computed on demand, climbing the parents until a root canvas or a parent
 * without a rectangle. Positions are pushed into the Transform by ApplyLayoutIn, which remembers
 * them in m_written so that Sync can detect later moves made on the Transform itself. New anchors
 * or a new pivot therefore move nothing until a layout is applied.
 */
#include "platform/rect_transform.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/game_object.h"

namespace engine {

namespace {

// A root canvas's rectangle and pose come from the screen, not from its anchors.
const Canvas* OwnRootCanvas(const GameObject* go) {
    const Canvas* c = go ? go->GetComponent<Canvas>() : nullptr;
    return c && c->IsRootCanvas() ? c : nullptr;
}

}  // namespace

UiRect RectTransform::ParentRect() const {
    const GameObject* go = GetGameObject();
    const GameObject* parent = go ? go->Parent() : nullptr;
    if (!parent) return UiRect{};
    if (const RectTransform* r = parent->GetComponent<RectTransform>()) return r->Rect();
    if (const Canvas* c = OwnRootCanvas(parent)) return c->RootRect();
    return UiRect{};
}

UiRect RectTransform::Rect() const {
    if (const Canvas* c = OwnRootCanvas(GetGameObject())) return c->RootRect();
    return RectIn(ParentRect());
}

UiRect RectTransform::RectIn(const UiRect& parentRect) const {
    // With a parent 200 wide, anchors 0.25 to 0.75 and sizeDelta 20, the width is 200 * 0.5 + 20 =
    // 120.
    glm::vec2 size = parentRect.Size() * (anchorMax - anchorMin) + sizeDelta;
    if (maxAspect && *maxAspect > 0.0f) size.x = std::min(size.x, size.y * *maxAspect);
    return UiRect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference(const UiRect& parent) const {
    return parent.Min() + parent.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

// Folds outside moves into the anchored position: if 10 was written and the Transform now says 15,
// an anchored 3 becomes 8.
void RectTransform::Sync() const {
    const Transform* t = GetTransform();
    if (!m_hasWritten || !t) return;
    const glm::vec2 local(t->LocalPosition());
    if (local == m_written) return;
    m_anchoredPosition += local - m_written;
    m_written = local;
}

glm::vec2 RectTransform::AnchoredPosition() const {
    Sync();
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // Absorbs any outside move first; otherwise the Sync inside ApplyLayoutIn would add it to the
    // new position.
    Sync();
    m_anchoredPosition = position;
    ApplyLayout();
}

void RectTransform::ApplyLayout() {
    if (!GetTransform() || OwnRootCanvas(GetGameObject())) return;
    ApplyLayoutIn(ParentRect());
}

void RectTransform::ApplyLayoutIn(const UiRect& parentRect) {
    Transform* t = GetTransform();
    if (!t) return;
    Sync();
    const glm::vec2 local = AnchorReference(parentRect) + m_anchoredPosition;
    // Layout decides x and y only, so the depth is carried over.
    t->SetLocalPosition(glm::vec3(local, t->LocalPosition().z));
    m_written = local;
    m_hasWritten = true;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const UiRect r = Rect();
    std::array<glm::vec3, 4> corners{glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
                                     glm::vec3(r.x + r.width, r.y + r.height, 0.0f),
                                     glm::vec3(r.x + r.width, r.y, 0.0f)};
    if (const Transform* t = GetTransform()) {
        const glm::mat4 m = t->LocalToWorld();
        for (glm::vec3& c : corners)
            c = glm::vec3(m * glm::vec4(c, 1.0f));
    }
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    // Under a parent 200 wide with anchors 0 to 1, asking for 150 stores -50. On x, maxAspect can
    // still narrow the result.
    sizeDelta[i] = size - ParentRect().Size()[i] * (anchorMax[i] - anchorMin[i]);
}

glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta * pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMin();
    sizeDelta -= change;
    // Keeps the opposite edge still: at pivot 0.5 a change of 10 shrinks sizeDelta by 10 and
    // shifts the position by 5, so OffsetMax is unchanged.
    SetAnchoredPosition(AnchoredPosition() + change * (glm::vec2(1.0f) - pivot));
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMax();
    sizeDelta += change;
    SetAnchoredPosition(AnchoredPosition() + change * pivot);
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    // Comes last because the layout it triggers reads the anchors.
    SetAnchoredPosition(position);
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace engine
