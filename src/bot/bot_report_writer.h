#pragma once
// What a bot run writes into its folder: timeline.csv (a row per game minute), purchases.csv, report.md
// (milestones, levels, purchases, the balance targets, problems), and progress.png drawn by gnuplot from
// progress.gp when gnuplot is installed.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "bot/bot_session.h"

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

// What the report's Problems section lists: every balance target not met (kind kTargetNotMet, no time), then
// the problems the bot found while it played.
inline constexpr const char* kTargetNotMet = "balance target not met";
std::vector<Problem> ProblemsOf(const std::vector<Target>& targets, const Problems& found);
void WriteProblems(std::ostream& out, const std::vector<Problem>& problems);  // "None." for none

// Writes the files; false with a message on stderr when the folder cannot be written.
bool WriteReport(const std::filesystem::path& folder, const BotSession& session, const RunFacts& facts);

// Draws progress.png with gnuplot from the files of the folder; false when gnuplot is missing or fails.
bool DrawChart(const std::filesystem::path& folder);

}  // namespace scullery::bot
