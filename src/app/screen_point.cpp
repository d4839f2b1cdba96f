#include <array>

#include "app/automation.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"

namespace scullery {

bool FindScreenPoint(engine::GameObject& object, glm::vec2& out) {
    // UI nodes live in screen pixels already: aim at the middle of the rectangle.
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        const std::array<glm::vec3, 4> c = rect->GetWorldCorners();
        out = glm::vec2((c[0] + c[2]) * 0.5f);
        return true;
    }
    engine::Camera* camera = engine::Engine::Get().Cameras().Main();
    if (!camera) return false;
    glm::vec3 local{0.0f};
    if (auto* box = object.GetComponent<engine::BoxCollider>()) {
        local = box->center;
    } else if (auto* sphere = object.GetComponent<engine::SphereCollider>()) {
        local = sphere->center;
    } else {
        return false;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(object.GetTransform()->TransformPoint(local));
    if (screen.z <= 0.0f) return false;  // behind the camera: no finger can reach it
    out = glm::vec2(screen);
    return true;
}

}  // namespace scullery
