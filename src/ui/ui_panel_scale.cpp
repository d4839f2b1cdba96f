#include "ui/ui_panel_scale.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/rect_transform.h"

void UIPanelScale::Start() {
    _rect = GetGameObject()->GetComponent<engine::RectTransform>();
}

void UIPanelScale::RefreshPanel() {
    engine::RectTransform* rect = _rect.Get();
    engine::Engine* e = engine::Engine::TryGet();
    if (!rect || !e) return;
    const engine::SafeArea area = e->GetInput().GetSafeArea();
    // The safe area is in screen pixels; the panel is laid out in the units of its canvas, which a
    // canvas scaler may already have scaled. Measured in those units the fit is the same either way.
    const engine::Canvas* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    const float units = canvas ? std::max(canvas->ScaleFactor(), 1e-6f) : 1.0f;
    const glm::vec2 a(area.width / units, area.height / units);
    const glm::vec2 d = a - _lastSize;
    if (glm::dot(d, d) < 1e-10f) return;
    _lastSize = a;
    rect->sizeDelta = TargetSizeDelta;
    const glm::vec2 size = rect->Rect().Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const float k = std::min(a.x / size.x, a.y / size.y);
    if (k <= 0.0f) return;
    GetTransform()->SetLocalScale(glm::vec3(k, k, 1.0f));
    rect->sizeDelta = glm::vec2(a.x / k, a.y / k);
}
