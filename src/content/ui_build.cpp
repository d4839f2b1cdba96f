#include "content/ui_build.h"

#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "ui/ui_panel_scale.h"

namespace content::ui {

std::unique_ptr<GameObject> WindowRoot(const std::string& name) {
    std::unique_ptr<GameObject> root = GameObject::Make(name);
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    // The whole reference screen stays visible; the panel then fits the safe area inside it.
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    return root;
}

GameObject* Panel(GameObject* window, const std::string& name) {
    GameObject* panel = Node(window, name, kCenter, vec2(1080.0f, 2340.0f));
    panel->AddComponent<UIPanelScale>();
    return panel;
}

GameObject* Node(GameObject* parent, const std::string& name, vec2 anchor, vec2 size, vec2 position) {
    GameObject* node = parent->AddChild(name);
    node->AddComponent<engine::RectTransform>()->Place(anchor, size, position);
    return node;
}

GameObject* Fill(GameObject* parent, const std::string& name) {
    GameObject* node = parent->AddChild(name);
    node->AddComponent<engine::RectTransform>()->Stretch();
    return node;
}

engine::Image* AddImage(GameObject* object, vec4 color, std::shared_ptr<engine::Sprite> sprite,
                        bool raycastTarget) {
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    image->raycastTarget = raycastTarget;
    image->preserveAspect = image->sprite != nullptr;
    return image;
}

engine::Text* AddText(GameObject* object, const std::string& text, int fontSize, vec4 color,
                      engine::TextAnchor alignment, bool bold) {
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    label->raycastTarget = false;
    label->wrap = false;
    return label;
}

engine::Button* Button(GameObject* parent, const std::string& name, vec2 anchor, vec2 size, vec2 position,
                       vec4 color, const std::string& label, int fontSize,
                       std::shared_ptr<engine::Sprite> sprite) {
    GameObject* node = Node(parent, name, anchor, size, position);
    AddImage(node, color, std::move(sprite), true);
    if (!label.empty()) AddText(Fill(node, "Text"), label, fontSize, colors::White);
    return node->AddComponent<engine::Button>();
}

engine::Toggle* Toggle(GameObject* parent, const std::string& name, vec2 anchor, vec2 size, vec2 position,
                       vec4 offColor, vec4 onColor) {
    GameObject* node = Node(parent, name, anchor, size, position);
    AddImage(node, offColor, nullptr, true);
    GameObject* check =
        Node(node, "Checkmark", kRight, vec2(size.y - 16.0f, size.y - 16.0f), vec2(-size.y * 0.5f, 0.0f));
    AddImage(check, onColor);
    auto* toggle = node->AddComponent<engine::Toggle>();
    toggle->graphicPath = "Checkmark";
    return toggle;
}

engine::Slider* Bar(GameObject* parent, const std::string& name, vec2 anchor, vec2 size, vec2 position,
                    vec4 trackColor, vec4 fillColor) {
    GameObject* node = Node(parent, name, anchor, size, position);
    AddImage(node, trackColor);
    GameObject* fill = Fill(node, "Fill");
    AddImage(fill, fillColor);
    auto* slider = node->AddComponent<engine::Slider>();
    slider->interactable = false;
    slider->fillRectPath = "Fill";
    return slider;
}

}  // namespace content::ui
