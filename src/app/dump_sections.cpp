/*
 * Collects the game's part of the automation dump by letting the play, window and guide code add
 * their sections to the same JSON object and then, if histories are wanted, copying out what the
 * engine has recorded.
 */
#include "app/dump_sections.h"

#include <nlohmann/json.hpp>

#include "app/guide_dump.h"
#include "app/play_dump.h"
#include "app/ui_dump.h"
#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/engine.h"

namespace scullery {

void AddDumpSections(engine::Engine& engine, nlohmann::ordered_json& dump, bool histories) {
    DumpPlayState(dump);
    DumpWindows(dump);
    DumpGuide(dump);
    // The sections above describe the present moment and are already in the dump here, so a caller
    // without histories still gets them.
    if (!histories) return;
    nlohmann::ordered_json analytics = nlohmann::ordered_json::array();
    // The status is written as an integer, so a reader depends on its numeric values.
    for (const engine::ProgressionEvent& e : engine.GetAnalytics().Sent())
        analytics.push_back({{"status", static_cast<int>(e.status)},
                             {"type", e.type},
                             {"name", e.name},
                             {"level3", e.level3}});
    dump["analytics"] = analytics;
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    for (const auto& s : engine.Audio().History())
        sounds.push_back(s.clip);
    dump["sounds"] = sounds;
    dump["haptics"] = engine.GetHaptics().PulseCount();
    // The lists above keep only their newest entries: how many older ones a reader no longer sees.
    dump["history_dropped"] = {{"errors", engine.LogLines().ErrorsDropped()},
                               {"analytics", engine.GetAnalytics().Sent().Dropped()},
                               {"sounds", engine.Audio().History().Dropped()}};
}

}  // namespace scullery
