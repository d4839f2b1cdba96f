#pragma once
// The rectangular highlight: like the circle, with a rectangular hole whose half extents shrink from the
// screen's to the hole rectangle's.
#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/game_object.h"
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

private:
    // Canvas, corners, goal size and centre of the hole as it lies now; the centre goes to the material.
    // The material, or nullptr when the hole or the image is missing.
    std::shared_ptr<engine::Material> MeasureHole();

    engine::Ref<engine::GameObject> m_followed;  // the shown guide's target, followed every frame
    glm::vec2 m_centre{0.0f};                    // canvas units
};
