#include "tutorial/mask_canvas.h"

#include <memory>

#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/material.h"
#include "platform/rect_transform.h"
#include "platform/ui.h"
#include "tutorial/testui.h"

namespace guide_mask {

glm::vec2 WorldToCanvasPos(const engine::Canvas* canvas, glm::vec3 world) {
    if (!canvas) return glm::vec2(0.0f);
    const auto* rect = canvas->GetGameObject()->GetComponent<engine::RectTransform>();
    glm::vec2 local(0.0f);
    if (rect && engine::ScreenPointToLocalPointInRectangle(rect, glm::vec2(world), local)) return local;
    if (!rect) {
        // A canvas without a rectangle covers the screen: its units are pixels over the scale factor.
        const glm::vec3 origin = canvas->GetTransform()->Position();
        const float scale = canvas->ScaleFactor();
        return scale > 0.0f ? (glm::vec2(world) - glm::vec2(origin)) / scale : glm::vec2(0.0f);
    }
    return glm::vec2(0.0f);
}

void PlaceHole(engine::RectTransform& hole, const engine::GameObject* target) {
    engine::Transform* parent = hole.GetTransform()->Parent();
    const engine::RectTransform* parentRect =
        parent ? parent->Owner()->GetComponent<engine::RectTransform>() : nullptr;
    if (!target || !parentRect) return;
    // Scene targets go through the main camera; an interface target's world position is its screen point
    // already. Either way the point is taken into the hole's parent rectangle.
    const glm::vec3 screen = testui::ScreenPointOf(*target);
    glm::vec2 p(0.0f);
    if (!engine::ScreenPointToLocalPointInRectangle(parentRect, glm::vec2(screen), p)) return;
    hole.GetTransform()->SetLocalPosition(glm::vec3(p.x, p.y, 0.0f));
}

engine::Canvas* OwnCanvas(const engine::GameObject& go) {
    auto* canvas = go.GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->RootCanvas() : nullptr;
}

std::shared_ptr<engine::Material> OwnMaterial(engine::GameObject& go) {
    auto* image = go.GetComponent<engine::Image>();
    if (!image) return nullptr;
    if (!image->material) {
        image->material = std::make_shared<engine::Material>("mask");
    } else if (image->material.use_count() > 1) {
        image->material = std::make_shared<engine::Material>(*image->material);
    }
    return image->material;
}

std::shared_ptr<engine::Material> CentreHole(engine::GameObject& go, glm::vec2 centre) {
    std::shared_ptr<engine::Material> material = OwnMaterial(go);
    const glm::vec4 value(centre.x, centre.y, 0.0f, 0.0f);
    if (material && material->GetVector("_Center") != value) material->SetVector("_Center", value);
    return material;
}

glm::vec3 CornersMiddle(const std::array<glm::vec3, 4>& corners) {
    return glm::vec3(corners[0].x + (corners[3].x - corners[0].x) / 2.0f,
                     corners[0].y + (corners[1].y - corners[0].y) / 2.0f, 0.0f);
}

}  // namespace guide_mask
