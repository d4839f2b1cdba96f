#pragma once
// The colour each kind of dishwasher wears, and a basket whose load needs that kind wears too, so a player
// matches them at a glance; and the word for it in the notices.
#include <glm/glm.hpp>

#include "tables/game_types.h"

namespace content {

inline glm::vec4 WasherAccent(WasherColor color) {
    if (color == WasherColor::Purple) return glm::vec4(134, 129, 255, 255) / 255.0f;
    if (color == WasherColor::Gray) return glm::vec4(157, 172, 201, 255) / 255.0f;  // grey-blue
    return glm::vec4(97, 140, 232, 255) / 255.0f;
}

inline const char* WasherColorWord(WasherColor color) {
    if (color == WasherColor::Purple) return "purple";
    if (color == WasherColor::Gray) return "grey";
    return "blue";
}

}  // namespace content
