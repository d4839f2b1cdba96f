#include <array>
#include <cmath>
#include <sstream>

#include "app/automation.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/pointer.h"
#include "platform/rect_transform.h"

namespace scullery {

namespace {

// The object a press there would be delivered to: the same search the event system makes.
engine::GameObject* Receiver(engine::GameObject* hit) {
    if (engine::GameObject* down = engine::GetEventHandler<engine::IPointerDownHandler>(hit)) return down;
    return engine::GetEventHandler<engine::IPointerClickHandler>(hit);
}

// A UI node is pressed through its own graphics and children, or through a graphic above it that hands the
// press to the same receiver (a label on a button).
bool ReachesUiNode(engine::GameObject& node, engine::GameObject* hit) {
    if (hit->GetTransform()->IsChildOf(node.GetTransform())) return true;
    engine::GameObject* receiver = Receiver(hit);
    return receiver && receiver == Receiver(&node);
}

const engine::Collider* ColliderOf(const engine::GameObject& object) {
    if (auto* box = object.GetComponent<engine::BoxCollider>()) return box;
    return object.GetComponent<engine::SphereCollider>();
}

std::string Pixel(glm::vec2 point) {
    std::ostringstream text;
    text << "(" << std::round(point.x * 10.0f) / 10.0f << ", " << std::round(point.y * 10.0f) / 10.0f << ")";
    return text.str();
}

}  // namespace

engine::GameObject* PressTaker(engine::GameObject& object) {
    return Receiver(&object);
}

engine::GameObject* PressTakerAt(glm::vec2 point) {
    const std::vector<engine::RaycastResult> hits = engine::Engine::Get().Events().RaycastAll(point);
    return hits.empty() ? nullptr : Receiver(hits.front().gameObject);
}

std::string OffScreen(glm::vec2 point) {
    const glm::ivec2 screen = engine::Engine::Get().GetInput().ScreenSize();
    // Both edges count: the window's top row of pixels reads as y = height once the backend flips y.
    const bool inside = point.x >= 0.0f && point.y >= 0.0f && point.x <= static_cast<float>(screen.x) &&
                        point.y <= static_cast<float>(screen.y);
    if (inside) return {};
    return Pixel(point) + " lies outside the " + std::to_string(screen.x) + "x" + std::to_string(screen.y) +
           " window";
}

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

std::string WhyFingerMisses(engine::GameObject& object, glm::vec2 point, engine::GameObject** taker) {
    if (taker) *taker = nullptr;
    if (!object.ActiveInHierarchy()) return "is not shown (inactive)";
    if (std::string off = OffScreen(point); !off.empty()) return "is off the screen: its screen point " + off;
    const bool uiNode = object.GetComponent<engine::RectTransform>() != nullptr;
    if (!uiNode) {
        const engine::Collider* collider = ColliderOf(object);
        if (collider && !collider->CanBeHit()) return "takes no presses (its collider is disabled)";
        // On a wide screen the scene shows in a column only; beside it a finger touches no scene object.
        const engine::Camera* camera = engine::Engine::Get().Cameras().Main();
        if (camera && !camera->ContainsScreenPoint(point))
            return "is outside the scene's view: its screen point " + Pixel(point) +
                   " lies beside the column";
    }
    // A world object covered by another one is still a fair aim (a finger there presses the front one, as
    // the player would); only the interface hides an object outright.
    const std::vector<engine::RaycastResult> hits = engine::Engine::Get().Events().RaycastAll(point);
    if (taker && !hits.empty()) *taker = Receiver(hits.front().gameObject);
    if (hits.empty() || !hits.front().ui) return {};
    engine::GameObject* hit = hits.front().gameObject;
    if (uiNode && ReachesUiNode(object, hit)) return {};
    return "is behind the interface: a finger at its screen point " + Pixel(point) + " would press '" +
           hit->Path() + "'";
}

}  // namespace scullery
