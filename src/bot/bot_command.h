#pragma once
// `scullery bot`: a new game on a data folder of its own, played by the bot, and the report written.
#include <cstdint>
#include <filesystem>
#include <optional>

#include <glm/glm.hpp>
#include <vector>

#include "bot/bot_problems.h"
#include "bot/bot_session.h"

namespace scullery {
struct AppOptions;
}

namespace scullery::bot {

struct BotRunOptions {
    BotConfig config;
    std::filesystem::path out = "bot-run";  // the report's folder
    // The new game's data folder: out/data (emptied first) unless given; a given one must not hold a game
    // yet. A folder in memory keeps the game's saves from waiting on a busy disk.
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path assets;
    uint64_t seed = 1;
    // The fixed frame time of a headless run. 0.1 s (the largest the game takes) keeps every rule intact:
    // the timers count whole frames either way, and a finger's tap is two frames, a fifth of a second.
    float frameTime = 0.1f;
    bool verbose = false;
    bool quiet = false;  // no summary on stdout
    bool trace = false;  // every gesture into actions.log
    // The window's size; without one, a phone's (1080x2340 headless, 540x1170 in a window).
    std::optional<glm::ivec2> size;
};

// What a run did, for the callers that look further than the report.
struct BotRunStats {
    std::vector<Problem> problems;  // as the report lists them: every balance target not met, then the rest
    double wallSeconds = 0.0;
    double gameSeconds = 0.0;
    long frames = 0;
    int level = 0;
};

// Plays the whole run and writes its files. Returns the exit status (0, or 1 when the folder or the
// window cannot be had, 2 when the game cannot start); `stats`, when given, receives what the run did.
int RunBot(const BotRunOptions& options, BotRunStats* stats = nullptr);

// The command line's options turned into a run.
BotRunOptions BotOptionsFrom(const AppOptions& o, const std::filesystem::path& assets);

// `scullery bot` as the program runs it (RunApp's BotCommand): the run of those options.
int RunBotCommand(const AppOptions& o, const std::filesystem::path& assets);

}  // namespace scullery::bot
