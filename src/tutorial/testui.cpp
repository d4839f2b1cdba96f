#include "tutorial/testui.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/ui.h"

namespace {

// `lo`..`hi` is where the box's pivot may go on one axis; a box larger than the bounds is centred.
float ClampAxis(float value, float lo, float hi) {
    return lo <= hi ? std::clamp(value, lo, hi) : (lo + hi) * 0.5f;
}

bool Overlaps(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 bMin, glm::vec2 bMax) {
    return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

}  // namespace

glm::vec3 testui::ScreenPointOf(const engine::GameObject& target) {
    const engine::Transform* t = target.GetTransform();
    if (target.GetComponent<engine::RectTransform>()) {
        const glm::vec3 world = t->Position();
        return glm::vec3(world.x, world.y, 0.0f);
    }
    // A press lands where the collider is, which need not be where the object's origin is (a washer stands
    // on its origin, a drawer's front is in front of it): aim at the middle of what takes the press.
    glm::vec3 local(0.0f);
    if (const auto* box = target.GetComponent<engine::BoxCollider>())
        local = box->center;
    else if (const auto* sphere = target.GetComponent<engine::SphereCollider>())
        local = sphere->center;
    const glm::vec3 world = t->TransformPoint(local);
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

glm::vec2 testui::PlaceBox(glm::vec2 anchor, glm::vec2 offset, const engine::UiRect& own,
                           const engine::UiRect& bounds, glm::vec2 clearance) {
    auto clamp = [&](glm::vec2 p) {
        return glm::vec2(ClampAxis(p.x, bounds.x - own.x, bounds.x + bounds.width - own.x - own.width),
                         ClampAxis(p.y, bounds.y - own.y, bounds.y + bounds.height - own.y - own.height));
    };
    // The side asked for first, then the mirror image above or below, then beside the target.
    const std::array<glm::vec2, 4> tries = {offset, glm::vec2(offset.x, -offset.y),
                                            glm::vec2(offset.y, offset.x), glm::vec2(-offset.y, offset.x)};
    const glm::vec2 clearMin = anchor - clearance, clearMax = anchor + clearance;
    for (glm::vec2 t : tries) {
        // Far enough out along its side to clear the clearance, however large that is.
        const int axis = std::abs(t.y) >= std::abs(t.x) ? 1 : 0;
        if (t[axis] > 0.0f) t[axis] = std::max(t[axis], clearance[axis] - own.Min()[axis]);
        if (t[axis] < 0.0f) t[axis] = std::min(t[axis], -clearance[axis] - own.Max()[axis]);
        const glm::vec2 p = clamp(anchor + t);
        if (!Overlaps(p + own.Min(), p + own.Max(), clearMin, clearMax)) return p;
    }
    return clamp(anchor + offset);
}

void testui::Follow() {
    const engine::GameObject* target = obj.Get();
    if (!target) return;
    engine::Transform* parent = GetTransform()->Parent();
    const engine::RectTransform* parentRect =
        parent ? parent->Owner()->GetComponent<engine::RectTransform>() : nullptr;
    if (!parentRect) return;
    const glm::vec3 screen = ScreenPointOf(*target);
    glm::vec2 local;
    if (!engine::ScreenPointToLocalPointInRectangle(parentRect, glm::vec2(screen), local)) return;
    const engine::UiRect bounds = parentRect->Rect();
    if (hideOffView) {
        const bool inView = screen.z >= 0.0f && bounds.Contains(local);
        if (inView == m_hidden) {
            m_hidden = !inView;
            GetTransform()->SetLocalScale(glm::vec3(inView ? 1.0f : 0.0f));
        }
    }
    glm::vec2 position = local + Offset;
    if (keepInside)
        if (const auto* own = GetGameObject()->GetComponent<engine::RectTransform>()) {
            engine::UiRect inner = bounds;
            inner.x += margin;
            inner.y += margin + bottomInset;
            inner.width -= 2.0f * margin;
            inner.height -= 2.0f * margin + topInset + bottomInset;
            glm::vec2 clear = clearance;
            if (const engine::RectTransform* off = keepOff.Get();
                off && off->GetGameObject()->ActiveInHierarchy())
                clear = glm::max(clear, off->Rect().Size() * 0.5f + glm::vec2(margin));
            position = PlaceBox(local, Offset, own->Rect(), inner, clear);
        }
    GetTransform()->SetLocalPosition(glm::vec3(position, 0.0f));
}
