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

namespace colors {
inline constexpr vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr vec4 Ink{0.16f, 0.18f, 0.24f, 1.0f};
inline constexpr vec4 Shade{0.0f, 0.0f, 0.0f, 0.45f};
inline constexpr vec4 Dim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr vec4 Card{0.98f, 0.96f, 0.9f, 1.0f};
inline constexpr vec4 Blue{0.24f, 0.52f, 0.92f, 1.0f};
inline constexpr vec4 Green{0.26f, 0.72f, 0.38f, 1.0f};
inline constexpr vec4 Orange{0.96f, 0.6f, 0.18f, 1.0f};
inline constexpr vec4 Red{0.9f, 0.24f, 0.2f, 1.0f};
inline constexpr vec4 Gray{0.62f, 0.64f, 0.68f, 1.0f};
inline constexpr vec4 Gold{1.0f, 0.8f, 0.22f, 1.0f};
}  // namespace colors

}  // namespace content::ui
