#pragma once
// Which kind each tableware Name is filed under. The content's pile for a Name ("<Name>堆叠") carries this
// kind, and the table checker uses it to find the cup and cutlery rows; keep the two in step.
#include <optional>
#include <string_view>

#include "tables/game_types.h"

std::optional<Tableware> TablewareKindOfName(std::string_view tablewareName);
