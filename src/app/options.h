#pragma once
// The command line of `scullery`.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace scullery {

struct PrefOverride {
    std::string key;
    std::string type;  // "int", "float" or "string"
    std::string value;
};

struct AppOptions {
    enum class Command { Play, CheckTables, SaveShow, Bot };
    Command command = Command::Play;
    std::filesystem::path commandPath;  // check-tables DIR / save show FILE

    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<uint64_t> seed;
    float dt = 1.0f / 60.0f;
    bool dtGiven = false;
    int frames = -1;  // run that many frames, then quit; -1: until the player quits
    std::filesystem::path script;
    std::filesystem::path screenshot;
    std::vector<PrefOverride> prefs;
    bool cheats = false;
    // The screen in pixels: a window of 540x1170 unless given; the headless screen is 1080x2340 unless
    // given, the reference size the tests measure against.
    std::optional<int> width;
    std::optional<int> height;
    std::string scene;  // start in this scene instead of the start-up sequence ("Demo")
    std::string fontPath;
    bool verbose = false;
    bool reportStartup = false;

    // `scullery bot`: the play bot (docs/balance.md).
    double botHours = 1.0;
    std::filesystem::path botOut = "bot-run";
    std::string botStrategy = "diligent";
    bool botWindow = false;
    bool botTrace = false;
    // Kinds of purchase the bot may not make, or "repairs": the other side of an A/B comparison.
    std::vector<std::string> botForbid;
};

// Parses argv. On --help, or a bad command line (message printed naming the bad argument), returns nullopt
// with the exit status in exitStatus (0 for --help, 1 for an error).
std::optional<AppOptions> ParseOptions(int argc, char** argv, int& exitStatus);

// `--dt S`: seconds in [kMinFrameTime, kMaxFrameTime]; false with an error text naming the value otherwise.
bool ParseFrameTime(const std::string& text, float& out, std::string& error);
std::string FrameTimeRange();  // "0.001 to 0.1 s", for messages and help

// "KEY:TYPE=VALUE" → PrefOverride; an error text when malformed.
std::optional<PrefOverride> ParsePrefOverride(const std::string& text, std::string& error);

}  // namespace scullery
