#include "platform/graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject() ? GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject() ? GetGameObject()->GetComponentInParent<Canvas>() : nullptr;
}

bool Graphic::ContainsScreenPoint(glm::vec2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return false;
    const glm::mat4 toLocal = GetTransform()->WorldToLocal();
    // The screen looks straight down the world's z axis at a screen canvas: meet the node's plane there.
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(screenPoint, 0.0f, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    if (std::abs(d.z) < 1e-8f) return false;
    const glm::vec3 local = o + d * (-o.z / d.z);
    return rect->Rect().Contains(glm::vec2(local));
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!rect || !sprite) return;
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->rect.z);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->rect.w);
}

}  // namespace engine
