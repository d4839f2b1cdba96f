#pragma once
// The play scene's sections of the automation dump: prefs, view, rails, selection, washers, machines,
// ports, drawers, open_drawer and area_x (words fixed in AUTOMATION.md). Sections whose part of the game
// is not in the scene are left out.
#include <nlohmann/json_fwd.hpp>

void DumpPlayState(nlohmann::ordered_json& dump);  // what the automation dump builds
void DumpPlayState(nlohmann::json& dump);
