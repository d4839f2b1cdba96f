#pragma once
// The automation dump's "guide" section: the guide shown now with its text, finger, highlight,
// background and target ({id, shown, text, finger, finger_state, mask, background, target}).
#include <nlohmann/json_fwd.hpp>

void DumpGuide(nlohmann::ordered_json& dump);
