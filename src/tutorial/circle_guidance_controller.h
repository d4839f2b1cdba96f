#pragma once
// The circular highlight: a full-screen image whose "mask" material darkens all but a circle. SetTarget
// moves the hole rectangle `target` over the guide's target, and every frame after it keeps it there as
// the camera or the target moves; the circle shrinks from the farthest screen corner (again at each
// SetTarget) down to half the hole rectangle's diagonal.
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

private:
    // Canvas, corners, goal size and centre of the hole as it lies now; the centre goes to the material.
    // The material, or nullptr when the hole or the image is missing.
    std::shared_ptr<engine::Material> MeasureHole();

    engine::Ref<engine::GameObject> m_followed;  // the shown guide's target, followed every frame
    glm::vec2 m_centre{0.0f};                    // canvas units
};
