#pragma once
// The automation dump's "windows" section: every loaded window with its open flag and what each window
// shows (texts, progress, icons, which buttons are shown and their object paths, switches).
#include <nlohmann/json_fwd.hpp>

namespace scullery {

void DumpWindows(nlohmann::ordered_json& dump);

}  // namespace scullery
