#pragma once
// The palette of docs/art.md. The interface draws from it, and the scene's own colours take their white and
// red from it, so a change to the palette reaches both.
#include <glm/vec4.hpp>

namespace content::palette {

using glm::vec4;

inline constexpr vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr vec4 Ink{0.169f, 0.184f, 0.271f, 1.0f};
inline constexpr vec4 Shade{0.169f, 0.184f, 0.271f, 0.55f};
inline constexpr vec4 Dim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr vec4 Card{1.0f, 0.965f, 0.902f, 1.0f};
inline constexpr vec4 CardShade{0.918f, 0.859f, 0.753f, 1.0f};
inline constexpr vec4 Blue{0.184f, 0.435f, 0.839f, 1.0f};
inline constexpr vec4 Green{0.165f, 0.541f, 0.306f, 1.0f};
inline constexpr vec4 SaleGreen{0.482f, 0.894f, 0.584f, 1.0f};
inline constexpr vec4 SaleOutline{0.118f, 0.227f, 0.157f, 1.0f};
inline constexpr vec4 Orange{0.878f, 0.4f, 0.165f, 1.0f};
inline constexpr vec4 Red{0.839f, 0.271f, 0.239f, 1.0f};
inline constexpr vec4 Gray{0.42f, 0.451f, 0.522f, 1.0f};  // Slate
inline constexpr vec4 Gold{1.0f, 0.824f, 0.247f, 1.0f};
inline constexpr vec4 Shadow{0.169f, 0.184f, 0.271f, 0.35f};

}  // namespace content::palette
