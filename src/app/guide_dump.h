#pragma once
// The automation dump's "guide" section: the guide shown now with its text, finger, highlight,
// background and target ({id, shown, text, finger, finger_at, finger_state, mask, hole, background,
// target}); finger_at and hole are screen pixels, origin bottom-left, null when not shown.
#include <nlohmann/json_fwd.hpp>

void DumpGuide(nlohmann::ordered_json& dump);
