#pragma once
// Helpers for authoring interface trees in code: rectangle nodes, images, texts, buttons, toggles and
// sliders, laid out in the units of the 1080x2340 reference screen. Built detached, adopted later.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/texture.h"

namespace engine {
class Button;
class Slider;
class Toggle;
}  // namespace engine

namespace content::ui {

using engine::GameObject;
using glm::vec2;
using glm::vec4;

// Anchor points of the parent's rectangle.
inline constexpr vec2 kCenter{0.5f, 0.5f};
inline constexpr vec2 kTop{0.5f, 1.0f};
inline constexpr vec2 kBottom{0.5f, 0.0f};
inline constexpr vec2 kTopLeft{0.0f, 1.0f};
inline constexpr vec2 kTopRight{1.0f, 1.0f};
inline constexpr vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr vec2 kBottomRight{1.0f, 0.0f};
inline constexpr vec2 kLeft{0.0f, 0.5f};
inline constexpr vec2 kRight{1.0f, 0.5f};

// The main window's bars along the top (gold, level, settings) and the bottom (the view buttons), in
// reference units; what floats over play (the guide's card) keeps off them.
inline constexpr float kTopBar = 250.0f, kBottomBar = 240.0f;

namespace colors {
// The palette of docs/art.md.
inline constexpr vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr vec4 Ink{0.169f, 0.184f, 0.271f, 1.0f};
inline constexpr vec4 Shade{0.169f, 0.184f, 0.271f, 0.55f};
inline constexpr vec4 Dim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr vec4 Card{1.0f, 0.965f, 0.902f, 1.0f};
inline constexpr vec4 CardShade{0.918f, 0.859f, 0.753f, 1.0f};
inline constexpr vec4 Blue{0.184f, 0.435f, 0.839f, 1.0f};
inline constexpr vec4 Green{0.165f, 0.541f, 0.306f, 1.0f};
inline constexpr vec4 SaleGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr vec4 SaleOutline{0.0f, 0.2f, 0.05f, 1.0f};
inline constexpr vec4 Orange{0.878f, 0.4f, 0.165f, 1.0f};
inline constexpr vec4 Red{0.839f, 0.271f, 0.239f, 1.0f};
inline constexpr vec4 Gray{0.42f, 0.451f, 0.522f, 1.0f};  // Slate
inline constexpr vec4 Gold{1.0f, 0.824f, 0.247f, 1.0f};
inline constexpr vec4 Shadow{0.169f, 0.184f, 0.271f, 0.35f};
}  // namespace colors

// Where the window template of that name is registered: the catalogue's path, or "Windows/<name>" when the
// catalogue names none (tests that build the content alone).
std::string WindowTemplatePath(const std::string& name);
// A window's root: a screen canvas scaled from the reference resolution, stretched over the screen.
std::unique_ptr<GameObject> WindowRoot(const std::string& name);
// The window's panel, fitted to the safe area (UIPanelScale).
GameObject* Panel(GameObject* window, const std::string& name = "Panel");

// A child with a rectangle anchored at one point of the parent's, of the given size and offset.
GameObject* Node(GameObject* parent, const std::string& name, vec2 anchor, vec2 size,
                 vec2 position = vec2(0.0f));
// A child stretched over the whole parent.
GameObject* Fill(GameObject* parent, const std::string& name);

engine::Image* AddImage(GameObject* object, vec4 color, std::shared_ptr<engine::Sprite> sprite = nullptr,
                        bool raycastTarget = false);
engine::Text* AddText(GameObject* object, const std::string& text, int fontSize, vec4 color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = true);

// Shapes of docs/art.md on a plain image: rounded corners (a radius of half the short side makes a pill or a
// circle), a rim, and a soft drop shadow.
engine::Image* Rounded(engine::Image* image, float radius, float border = 0.0f,
                       vec4 borderColor = vec4(0.0f));
engine::Image* DropShadow(engine::Image* image, vec2 offset, float blur, vec4 color = colors::Shadow);
// The outline and shadow that keep a light text readable over whatever the scene shows behind it.
engine::Text* Outlined(engine::Text* text, vec4 outline = colors::Ink);

// A card: a cream rounded panel with a rim and a drop shadow.
engine::Image* CardLook(engine::Image* image, float radius);

// A button: an image that takes presses, with an optional centred label child "Text".
engine::Button* Button(GameObject* parent, const std::string& name, vec2 anchor, vec2 size, vec2 position,
                       vec4 color, const std::string& label = {}, int fontSize = 48,
                       std::shared_ptr<engine::Sprite> sprite = nullptr);
// A switch: a track image with a "Checkmark" child shown while on.
engine::Toggle* Toggle(GameObject* parent, const std::string& name, vec2 anchor, vec2 size, vec2 position,
                       vec4 offColor, vec4 onColor);
// A display-only bar from 0 to 1: a track and its "Fill" child.
engine::Slider* Bar(GameObject* parent, const std::string& name, vec2 anchor, vec2 size, vec2 position,
                    vec4 trackColor, vec4 fillColor);

}  // namespace content::ui
