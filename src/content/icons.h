#pragma once
// Icon sprites drawn in code: one per tableware Name (the basket's load icon, the award icons of the level
// table), and the award icons of the level table, chosen by what their names talk about.
#include <memory>
#include <string_view>

#include "platform/texture.h"

namespace content {

// A small drawing of the piece (a plate from above, a cup from the side, ...) on a round light badge.
std::shared_ptr<engine::Sprite> MakeTablewareIcon(std::string_view tablewareName);
// An award icon: a washer, a basket, a cabinet, coins, or a tableware piece when the name contains one;
// a star otherwise.
std::shared_ptr<engine::Sprite> MakeAwardIcon(std::string_view iconName);

}  // namespace content
