#include "tutorial/testui.h"

#include "platform/camera.h"
#include "platform/rect_transform.h"
#include "platform/ui.h"

glm::vec3 testui::ScreenPointOf(const engine::GameObject& target) {
    const glm::vec3 world = target.GetTransform()->Position();
    if (target.GetComponent<engine::RectTransform>()) return glm::vec3(world.x, world.y, 0.0f);
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

void testui::Follow() {
    const engine::GameObject* target = obj.Get();
    if (!target) return;
    engine::Transform* parent = GetTransform()->Parent();
    const engine::RectTransform* parentRect =
        parent ? parent->Owner()->GetComponent<engine::RectTransform>() : nullptr;
    if (!parentRect) return;
    const glm::vec3 screen = ScreenPointOf(*target);
    glm::vec2 local;
    if (!engine::ScreenPointToLocalPointInRectangle(parentRect, glm::vec2(screen), local)) return;
    GetTransform()->SetLocalPosition(glm::vec3(local + Offset, 0.0f));
}
