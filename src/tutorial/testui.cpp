#include "tutorial/testui.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/ui.h"

namespace {

// `lo`..`hi` is where the box's pivot may go on one axis; a box larger than the bounds is centred.
float ClampAxis(float value, float lo, float hi) {
    return lo <= hi ? std::clamp(value, lo, hi) : (lo + hi) * 0.5f;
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

glm::vec2 testui::FreePlace(glm::vec2 wanted, const engine::UiRect& own, const engine::UiRect& bounds,
                            const std::vector<engine::UiRect>& avoid, float* covered) {
    const glm::vec2 lo = bounds.Min() - own.Min(), hi = bounds.Max() - own.Max();
    const glm::vec2 at(ClampAxis(wanted.x, lo.x, hi.x), ClampAxis(wanted.y, lo.y, hi.y));
    // The places tried: where it is wanted, then rows down the whole height, each as near to the wanted
    // column as the bounds allow, or at either side.
    std::vector<glm::vec2> tries = {at};
    constexpr int kRows = 64;
    for (int i = 0; i <= kRows; ++i) {
        const float y = ClampAxis(lo.y + (hi.y - lo.y) * static_cast<float>(i) / kRows, lo.y, hi.y);
        for (float x : {at.x, ClampAxis(lo.x, lo.x, hi.x), ClampAxis(hi.x, lo.x, hi.x)})
            tries.emplace_back(x, y);
    }
    auto coverAt = [&](glm::vec2 p) {
        float area = 0.0f;
        for (const engine::UiRect& r : avoid) {
            const glm::vec2 a = glm::max(p + own.Min(), r.Min()), b = glm::min(p + own.Max(), r.Max());
            if (a.x < b.x && a.y < b.y) area += (b.x - a.x) * (b.y - a.y);
        }
        return area;
    };
    glm::vec2 best = at;
    float bestArea = coverAt(at), bestDistance = 0.0f;
    for (const glm::vec2 p : tries) {
        const float area = coverAt(p), distance = glm::distance(p, wanted);
        if (area < bestArea || (area == bestArea && distance < bestDistance)) {
            best = p;
            bestArea = area;
            bestDistance = distance;
        }
    }
    if (covered) *covered = bestArea;
    return best;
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
        m_hidden = !inView;
    }
    glm::vec2 position = local + Offset;
    float scale = 1.0f;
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
            std::vector<engine::UiRect> keepOffAll = avoid;
            keepOffAll.push_back({local.x - clear.x, local.y - clear.y, 2.0f * clear.x, 2.0f * clear.y});
            // Full size where it fits; a little smaller where only that fits; else full size, covering the
            // least it can.
            const glm::vec2 wanted = position;
            for (float k : fitScales) {
                const engine::UiRect r = own->Rect();
                float covered = 0.0f;
                const glm::vec2 p = FreePlace(wanted, {r.x * k, r.y * k, r.width * k, r.height * k}, inner,
                                              keepOffAll, &covered);
                if (k == fitScales.front()) position = p;
                if (covered <= 0.0f) {
                    position = p;
                    scale = k;
                    break;
                }
            }
        }
    if (keepInside || hideOffView) GetTransform()->SetLocalScale(glm::vec3(m_hidden ? 0.0f : scale));
    GetTransform()->SetLocalPosition(glm::vec3(position, 0.0f));
}
