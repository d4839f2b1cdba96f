#pragma once
// The circular highlight: a full-screen image whose "mask" material darkens all but a circle. SetTarget
// moves the hole rectangle `target` over the guide's target; the circle then shrinks from the farthest
// screen corner down to half the hole rectangle's diagonal.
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

class CircleGuidanceController : public engine::Cloneable<CircleGuidanceController> {
public:
    engine::Ref<engine::Canvas> canvas;         // taken anew at every refresh
    engine::Ref<engine::RectTransform> target;  // the hole rectangle; the window binds it
    std::array<glm::vec3, 4> _corners{};
    glm::vec4 _center{0.0f};
    float _radius = 0.0f;
    std::weak_ptr<engine::Material> _material;  // the own image's, taken at every refresh
    float _currentRadius = 0.0f;
    float _shrinkTime = 0.3f;
    float _shrinkVelocity = 0.0f;

    void SetTarget(const GuideInfo& guideInfo);
    void RefreshMask();
    static glm::vec2 WorldToCanvasPos(const engine::Canvas* canvas, glm::vec3 world);

    void Update() override;
};
