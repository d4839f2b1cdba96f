#pragma once
// What a bot run writes into its folder: timeline.csv (a row per game minute), purchases.csv, report.md
// (milestones, levels, purchases, the balance targets, problems), and progress.png drawn by gnuplot from
// progress.gp when gnuplot is installed.
#include <filesystem>
#include <string>
#include <vector>

#include "app/bot_session.h"

namespace scullery::bot {

struct RunFacts {
    uint64_t seed = 0;
    float frameTime = 0.0f;  // the fixed frame time of a headless run; 0 for a window
};

struct Target {
    std::string name;
    enum class Met { Yes, No, Unknown } met = Met::Unknown;
    std::string figure;  // what was measured, in words
};

// The balance targets of our tables, judged on this run.
std::vector<Target> CheckTargets(const BotSession& session);

// Writes the files; false with a message on stderr when the folder cannot be written.
bool WriteReport(const std::filesystem::path& folder, const BotSession& session, const RunFacts& facts);

// Draws progress.png with gnuplot from the files of the folder; false when gnuplot is missing or fails.
bool DrawChart(const std::filesystem::path& folder);

}  // namespace scullery::bot
