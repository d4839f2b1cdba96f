/*
 * Maps tableware kinds to their table spelling and back through one array whose positions are the
 * enum values.
 */
#include "tables/game_types.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 9> kTablewareNames = {"none", "disc",    "square", "bowl",   "compote",
                                                             "cup",  "cutlery", "pan",    "spatula"};
}

std::string_view TablewareName(Tableware kind) {
    // A negative value becomes a huge size_t, so the single bound check covers both ends.
    auto i = static_cast<size_t>(kind);
    return i < kTablewareNames.size() ? kTablewareNames[i] : std::string_view{};
}

std::optional<Tableware> TablewareFromName(std::string_view name) {
    for (size_t i = 0; i < kTablewareNames.size(); ++i)
        if (kTablewareNames[i] == name) return static_cast<Tableware>(i);
    return std::nullopt;
}
