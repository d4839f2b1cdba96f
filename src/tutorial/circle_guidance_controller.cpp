#include "tutorial/circle_guidance_controller.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/rect_transform.h"
#include "tutorial/mask_canvas.h"
#include "tutorial/mask_math.h"
#include "ui/window_manager.h"

namespace {

// The canvas on the interface root; a root without one leaves the mask's own screen canvas.
engine::Canvas* InterfaceCanvas(const engine::GameObject& self) {
    if (engine::GameObject* root = WindowManager::Instance().m_UiRoot.Get())
        if (auto* c = root->GetComponent<engine::Canvas>()) return c;
    return guide_mask::OwnCanvas(self);
}

}  // namespace

glm::vec2 CircleGuidanceController::WorldToCanvasPos(const engine::Canvas* c, glm::vec3 world) {
    return guide_mask::WorldToCanvasPos(c, world);
}

void CircleGuidanceController::SetTarget(const GuideInfo& guideInfo) {
    if (engine::RectTransform* hole = target.Get()) guide_mask::PlaceHole(*hole, guideInfo);
    RefreshMask();
}

void CircleGuidanceController::RefreshMask() {
    canvas = InterfaceCanvas(*GetGameObject());
    const engine::RectTransform* hole = target.Get();
    if (!hole) return;
    const engine::Canvas* c = canvas.Get();
    hole->GetWorldCorners(_corners);
    _radius = glm::distance(WorldToCanvasPos(c, _corners[0]), WorldToCanvasPos(c, _corners[2])) * 0.5f;
    const glm::vec2 centre = WorldToCanvasPos(c, guide_mask::CornersMiddle(_corners));
    const std::shared_ptr<engine::Material> material = guide_mask::OwnMaterial(*GetGameObject());
    _material = material;
    if (!material) return;
    material->SetVector("_Center", glm::vec4(centre.x, centre.y, 0.0f, 0.0f));
    if (const auto* rect = c ? c->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr) {
        // The hole starts at least as large as the farthest screen corner, so it is seen to close in.
        for (const glm::vec3& corner : rect->GetWorldCorners())
            _currentRadius = std::max(_currentRadius, glm::distance(WorldToCanvasPos(c, corner), centre));
    }
    material->SetFloat("_Slider", _currentRadius);
}

void CircleGuidanceController::Update() {
    const float r =
        guide_mask::SmoothDamp(_currentRadius, _radius, _shrinkVelocity, _shrinkTime, engine::DeltaTime());
    if (guide_mask::Approximately(r, _currentRadius)) return;
    _currentRadius = r;
    if (auto m = _material.lock()) m->SetFloat("_Slider", r);
}
