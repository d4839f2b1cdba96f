#pragma once
// Which kind each tableware Name is filed under. The content's pile for a Name ("<Name>堆叠") carries this
// kind, and the table checker uses it to find the cup and cutlery rows; keep the two in step.
#include <optional>
#include <string_view>

#include "tables/game_types.h"

std::optional<Tableware> TablewareKindOfName(std::string_view tablewareName);

// Cups and cutlery of several names share a drawer, whose slots hold one child per look: the child a piece
// shows, by the CleanID of the basket it is filed from and by the DirtyID the save keeps for it. -1: none
// (and for every other kind).
int FilledVariant(Tableware kind, int cleanID);
int RestoredVariant(Tableware kind, int dirtyID);
