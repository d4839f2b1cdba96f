/*
 * Builds interface trees from nodes that each carry a RectTransform, then adds images, texts and
 * controls to them. Node and Fill make the rectangles, AddImage and AddText put graphics on them,
 * and Rounded, DropShadow, Outlined and CardLook restyle a graphic already there, returning the
 * same pointer so that calls can be nested. Button, Toggle and Bar combine these steps and add
 * their control component last. Toggle and Bar also name a child by path, so the child's name and
 * that path must change together.
 */
#include "content/ui_build.h"

#include <optional>

#include "framework/resources_manager.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "ui/toggle_look.h"
#include "ui/ui_panel_scale.h"

namespace content::ui {

using glm::vec3;

std::string WindowTemplatePath(const std::string& name) {
    // A catalogue entry wins; without one, a name such as "Shop" becomes "Windows/Shop".
    std::optional<std::string> path = ResourcesManager::Instance().PathOf(name);
    return path ? *path : "Windows/" + name;
}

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
    // The test reads image->sprite because the parameter has been moved from by now. Without a
    // sprite the aspect flag stays off, as there is no picture whose proportions need keeping.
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
    // Labels take no raycasts, so a text laid over a button's face does not become the target of
    // the press.
    label->raycastTarget = false;
    label->wrap = false;
    return label;
}

engine::Image* Rounded(engine::Image* image, float radius, float border, vec4 borderColor) {
    image->shape.radius = radius;
    image->shape.border = border;
    image->shape.borderColor = borderColor;
    return image;
}

engine::Image* DropShadow(engine::Image* image, vec2 offset, float blur, vec4 color) {
    image->shape.shadowOffset = offset;
    image->shape.shadowBlur = blur;
    image->shape.shadowColor = color;
    return image;
}

engine::Text* Outlined(engine::Text* text, vec4 outline) {
    // The outline's own alpha is dropped for a fixed 0.9. Its width comes from the font size at
    // this moment, 4 units for size 50, so set fontSize first; a later change does not update it.
    text->outlineColor = vec4(vec3(outline), 0.9f);
    text->outlineWidth = 0.08f * static_cast<float>(text->fontSize);
    text->shadowColor = colors::Shadow;
    text->shadowOffset = vec2(0.0f, -4.0f);
    return text;
}

engine::Image* CardLook(engine::Image* image, float radius) {
    // Overwrites whatever colour the image was created with.
    image->color = colors::Card;
    Rounded(image, radius, 6.0f, colors::CardShade);
    return DropShadow(image, vec2(0.0f, -16.0f), 40.0f);
}

namespace {

constexpr float kButtonRadius = 40.0f, kButtonDepth = 14.0f;
constexpr float kPressScale = 0.92f;

// Scales the colour channels and keeps alpha: with by = 0.3 a channel of 0.8 becomes 0.56.
vec4 Darker(vec4 c, float by) {
    return vec4(vec3(c) * (1.0f - by), c.a);
}

}  // namespace

engine::Button* Button(GameObject* parent, const std::string& name, vec2 anchor, vec2 size, vec2 position,
                       vec4 color, const std::string& label, int fontSize,
                       std::shared_ptr<engine::Sprite> sprite) {
    GameObject* node = Node(parent, name, anchor, size, position);
    // The face gets no sprite even when one is passed, since the picture goes on the "Icon" child.
    // The face is the only graphic here that takes raycasts.
    engine::Image* face = AddImage(node, color, nullptr, true);
    // A square button is a round one; a wide one keeps the shared radius.
    const bool round = size.x == size.y;
    // A 120 by 120 button gets radius 60, a full circle, while a 400 by 120 one gets 40. The
    // comparison is exact, so sizes that differ slightly count as wide.
    Rounded(face, round ? size.x * 0.5f : kButtonRadius);
    face->shape.depth = kButtonDepth;
    face->shape.lipColor = Darker(color, 0.3f);
    DropShadow(face, vec2(0.0f, -8.0f), 16.0f, vec4(vec3(colors::Ink), 0.3f));
    if (sprite) AddImage(Node(node, "Icon", kCenter, size * 0.72f), colors::White, std::move(sprite));
    if (!label.empty()) {
        engine::Text* text = AddText(Fill(node, "Text"), label, fontSize, colors::White);
        text->shadowColor = vec4(vec3(Darker(color, 0.6f)), 0.6f);
        text->shadowOffset = vec2(0.0f, -4.0f);
    }
    auto* button = node->AddComponent<engine::Button>();
    button->pressScale = kPressScale;
    return button;
}

engine::Toggle* Toggle(GameObject* parent, const std::string& name, vec2 anchor, vec2 size, vec2 position,
                       vec4 offColor, vec4 onColor) {
    GameObject* node = Node(parent, name, anchor, size, position);
    const float pill = size.y * 0.5f;
    Rounded(AddImage(node, offColor, nullptr, true), pill);
    Rounded(AddImage(Fill(node, "Checkmark"), onColor), pill);
    // 40 units, a large bold label in the phone's window: white on the Green track is 4.3:1, enough only
    // for large text.
    engine::Text* state = AddText(Node(node, "State", kCenter, vec2(size.x - 56.0f, size.y)), "OFF", 40,
                                  colors::White, engine::TextAnchor::MiddleRight);
    state->shadowColor = colors::Shadow;
    state->shadowOffset = vec2(0.0f, -3.0f);
    // Leaves 8 units of track above and below the knob.
    const float knob = size.y - 16.0f;
    engine::Image* knobImage = AddImage(Node(node, "Knob", kCenter, vec2(knob)), colors::White);
    DropShadow(Rounded(knobImage, knob * 0.5f), vec2(0.0f, -4.0f), 8.0f, vec4(vec3(colors::Ink), 0.3f));
    auto* toggle = node->AddComponent<engine::Toggle>();
    toggle->graphicPath = "Checkmark";
    // Half the distance between the centres of the two rounded ends. For a 200 by 80 track the
    // knob is 64 wide and the travel 60, so a knob moved that far from the centre reaches 92 of
    // the 100 units to the edge, the same gap of 8 as above and below.
    node->AddComponent<ToggleLook>()->knobTravel = (size.x - size.y) * 0.5f;
    return toggle;
}

engine::Slider* Bar(GameObject* parent, const std::string& name, vec2 anchor, vec2 size, vec2 position,
                    vec4 trackColor, vec4 fillColor) {
    GameObject* node = Node(parent, name, anchor, size, position);
    Rounded(AddImage(node, trackColor), size.y * 0.5f);
    GameObject* fill = Fill(node, "Fill");
    Rounded(AddImage(fill, fillColor), size.y * 0.5f);
    auto* slider = node->AddComponent<engine::Slider>();
    // The bar only shows a value, so the slider must not react to input.
    slider->interactable = false;
    slider->fillRectPath = "Fill";
    return slider;
}

}  // namespace content::ui
