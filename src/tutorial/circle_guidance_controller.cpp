#include "tutorial/circle_guidance_controller.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/rect_transform.h"
#include "tables/guide_info.h"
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
    m_followed = guideInfo.trans;
    if (engine::RectTransform* hole = target.Get()) guide_mask::PlaceHole(*hole, m_followed.Get());
    RefreshMask();
}

void CircleGuidanceController::RefreshMask() {
    const std::shared_ptr<engine::Material> material = MeasureHole();
    if (!material) return;
    const engine::Canvas* c = canvas.Get();
    if (const auto* rect = c ? c->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr) {
        // The hole starts at least as large as the farthest screen corner, so it is seen to close in.
        for (const glm::vec3& corner : rect->GetWorldCorners())
            _currentRadius = std::max(_currentRadius, glm::distance(WorldToCanvasPos(c, corner), m_centre));
    }
    material->SetFloat("_Slider", _currentRadius);
}

std::shared_ptr<engine::Material> CircleGuidanceController::MeasureHole() {
    canvas = InterfaceCanvas(*GetGameObject());
    const engine::RectTransform* hole = target.Get();
    if (!hole) return nullptr;
    const engine::Canvas* c = canvas.Get();
    hole->GetWorldCorners(_corners);
    _radius = glm::distance(WorldToCanvasPos(c, _corners[0]), WorldToCanvasPos(c, _corners[2])) * 0.5f;
    m_centre = WorldToCanvasPos(c, guide_mask::CornersMiddle(_corners));
    std::shared_ptr<engine::Material> material = guide_mask::CentreHole(*GetGameObject(), m_centre);
    _material = material;
    return material;
}

void CircleGuidanceController::Update() {
    // The camera may still be on its way to the target's station, and a target may slide or open: the
    // hole keeps to where the target is now. Only its place is taken again; the shrink goes on.
    if (engine::RectTransform* hole = target.Get(); hole && m_followed) {
        guide_mask::PlaceHole(*hole, m_followed.Get());
        MeasureHole();
    }
    const float r =
        guide_mask::SmoothDamp(_currentRadius, _radius, _shrinkVelocity, _shrinkTime, engine::DeltaTime());
    if (guide_mask::Approximately(r, _currentRadius)) return;
    _currentRadius = r;
    if (auto m = _material.lock()) m->SetFloat("_Slider", r);
}
