/*
 * Lays a rectangular hole over a followed object and shrinks its half extents through two material
 * values. SetTarget places the hole and calls RefreshMask, which measures the goal and widens the
 * current extents to the canvas corners. Update then places and measures again each frame and
 * damps the current extents towards the goal. Both paths share the offsets, the centre and the
 * material that MeasureHole stores.
 */
#include "tutorial/rect_guidance_controller.h"

#include <algorithm>
#include <functional>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/rect_transform.h"
#include "platform/world.h"
#include "tables/guide_info.h"
#include "tutorial/mask_canvas.h"
#include "tutorial/mask_math.h"

namespace {

// Searches depth first and stops at the first live tagged object that has a Canvas; a tagged
// object without one does not end the search. With no match, the object's own canvas serves.
engine::Canvas* TaggedCanvas(const engine::GameObject& self) {
    engine::Canvas* found = nullptr;
    std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* go) {
        if (found || !go->IsAlive()) return;
        if (go->Tag() == RectGuidanceController::kCanvasTag)
            if (auto* c = go->GetComponent<engine::Canvas>()) {
                found = c;
                return;
            }
        for (const auto& child : go->Children())
            visit(child.get());
    };
    if (engine::World* world = self.GetWorld()) world->ForEachRoot(visit);
    return found ? found : guide_mask::OwnCanvas(self);
}

}  // namespace

glm::vec2 RectGuidanceController::WorldToCanvasPos(const engine::Canvas* c, glm::vec3 world) {
    return guide_mask::WorldToCanvasPos(c, world);
}

void RectGuidanceController::SetTarget(const GuideInfo& guideInfo) {
    m_followed = guideInfo.trans;
    if (engine::RectTransform* hole = target.Get()) PlaceHole(*hole);
    RefreshMask();
}

void RectGuidanceController::PlaceHole(engine::RectTransform& hole) const {
    // When FitHole returns false, the hole is still moved over the target at its present size.
    if (fitMargin && guide_mask::FitHole(hole, m_followed.Get(), *fitMargin)) return;
    guide_mask::PlaceHole(hole, m_followed.Get());
}

void RectGuidanceController::RefreshMask() {
    // Must come first: it sets the canvas and m_centre that the distances below are taken from.
    const std::shared_ptr<engine::Material> material = MeasureHole();
    if (!material) return;
    const engine::Canvas* c = canvas.Get();
    if (const auto* rect = c ? c->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr) {
        const std::array<glm::vec3, 4> corners = rect->GetWorldCorners();
        float d[4];
        for (int i = 0; i < 4; ++i)
            d[i] = glm::distance(WorldToCanvasPos(c, corners[i]), m_centre);
        // Even-numbered corners feed the width, odd-numbered ones the height.
        _currentOffsetX = std::max({_currentOffsetX, d[0], d[2]});
        _currentOffsetY = std::max({_currentOffsetY, d[1], d[3]});
    }
    material->SetFloat("_SliderX", _currentOffsetX);
    material->SetFloat("_SliderY", _currentOffsetY);
}

std::shared_ptr<engine::Material> RectGuidanceController::MeasureHole() {
    canvas = TaggedCanvas(*GetGameObject());
    const engine::RectTransform* hole = target.Get();
    if (!hole) return nullptr;
    const engine::Canvas* c = canvas.Get();
    hole->GetWorldCorners(_corners);
    const glm::vec2 p0 = WorldToCanvasPos(c, _corners[0]);
    // Corners 0 and 3 span the width, 0 and 1 the height; a hole 200 units wide gives a goal of
    // 100.
    _targetOffsetX = glm::distance(p0, WorldToCanvasPos(c, _corners[3])) / 2.0f;
    _targetOffsetY = glm::distance(p0, WorldToCanvasPos(c, _corners[1])) / 2.0f;
    m_centre = WorldToCanvasPos(c, guide_mask::CornersMiddle(_corners));
    std::shared_ptr<engine::Material> material = guide_mask::CentreHole(*GetGameObject(), m_centre);
    _material = material;
    return material;
}

void RectGuidanceController::Update() {
    // As the circle's: the hole keeps to the target's current place while its size shrinks.
    if (engine::RectTransform* hole = target.Get(); hole && m_followed) {
        // Placing comes before measuring, because the goal and centre are read from the hole's
        // corners.
        PlaceHole(*hole);
        MeasureHole();
    }
    const float dt = engine::DeltaTime();
    const float x =
        guide_mask::SmoothDamp(_currentOffsetX, _targetOffsetX, _shrinkVelocityX, _shrinkTime, dt);
    const float y =
        guide_mask::SmoothDamp(_currentOffsetY, _targetOffsetY, _shrinkVelocityY, _shrinkTime, dt);
    if (!guide_mask::Approximately(x, _currentOffsetX)) {
        _currentOffsetX = x;
        if (auto m = _material.lock()) m->SetFloat("_SliderX", x);
    }
    if (!guide_mask::Approximately(y, _currentOffsetY)) {
        _currentOffsetY = y;
        if (auto m = _material.lock()) m->SetFloat("_SliderY", y);
    }
}
