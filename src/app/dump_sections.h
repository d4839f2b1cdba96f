#pragma once
// The game's own sections of the automation dump (prefs, rails, stations, windows, guide, analytics, ...),
// added by each subsystem's dump code.
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace scullery {

// histories false leaves out what only grows with play (analytics, sounds, haptics): a caller that looks
// many times an hour would copy all of it every time.
void AddDumpSections(engine::Engine& engine, nlohmann::ordered_json& dump, bool histories = true);

}  // namespace scullery
