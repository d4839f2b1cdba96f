#pragma once
// The rectangular highlight: like the circle, with a rectangular hole whose half extents shrink from the
// screen's to the hole rectangle's.
#include <array>
#include <memory>
#include <optional>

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
    // When set, the hole is not the authored rectangle's size but that of the target as pressed on screen
    // with this margin (canvas units) round it: one port of a row, one drawer of the cabinet.
    std::optional<float> fitMargin;

    void SetTarget(const GuideInfo& guideInfo);
    void RefreshMask();
    static glm::vec2 WorldToCanvasPos(const engine::Canvas* canvas, glm::vec3 world);

    void Update() override;

private:
    // Canvas, corners, goal size and centre of the hole as it lies now; the centre goes to the material.
    // The material, or nullptr when the hole or the image is missing.
    std::shared_ptr<engine::Material> MeasureHole();
    // Over the followed target: fitted to it when fitMargin is set and it has a shape, else only moved.
    void PlaceHole(engine::RectTransform& hole) const;

    engine::Ref<engine::GameObject> m_followed;  // the shown guide's target, followed every frame
    glm::vec2 m_centre{0.0f};                    // canvas units
};
