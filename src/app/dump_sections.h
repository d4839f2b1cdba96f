#pragma once
// The game's own sections of the automation dump (prefs, rails, stations, windows, guide, analytics, ...),
// added by each subsystem's dump code.
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace scullery {

void AddDumpSections(engine::Engine& engine, nlohmann::ordered_json& dump);

}  // namespace scullery
