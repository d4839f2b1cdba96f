#pragma once
// The rectangular highlight: like the circle, with a rectangular hole whose half extents shrink from the
// screen's to the hole rectangle's.
#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"

namespace engine {
class Canvas;
class Material;
class RectTransform;
}  // namespace engine
class GuideInfo;

class RectGuidanceController : public engine::Cloneable<RectGuidanceController> {
public:
    static constexpr const char* kCanvasTag = "UICanvas";

    engine::Ref<engine::Canvas> canvas;  // the canvas of the object tagged "UICanvas", taken at every refresh
    engine::Ref<engine::RectTransform> target;
    std::array<glm::vec3, 4> _corners{};
    glm::vec4 _center{0.0f};
    float _targetOffsetX = 0.0f;
    float _targetOffsetY = 0.0f;
    std::weak_ptr<engine::Material> _material;  // the own image's, taken at every refresh
    float _currentOffsetX = 0.0f;
    float _currentOffsetY = 0.0f;
    float _shrinkTime = 0.5f;
    float _shrinkVelocityX = 0.0f;
    float _shrinkVelocityY = 0.0f;

    void SetTarget(const GuideInfo& guideInfo);
    void RefreshMask();
    static glm::vec2 WorldToCanvasPos(const engine::Canvas* canvas, glm::vec3 world);

    void Update() override;
};
