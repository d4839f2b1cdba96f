/*
 * Turns argv into an AppOptions, or into an exit status when the program should stop. CLI11 writes
 * most options straight into the fields; those that need a check of their own, or must remember
 * whether they were given, land in locals and are moved over after the parse. The texts of --dt
 * and --pref go through their own parsers, which only fill an error text; ParseOptions prints it.
 */
#include "app/options.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/frame_runner.h"

namespace scullery {

// Splits at the first '=' and at the last ':' before it, so a key may hold colons and a value may
// hold both signs: "a:b:int=x=1:2" splits into key "a:b", type "int" and value "x=1:2". The value
// stays text; the number conversions below only test it.
std::optional<PrefOverride> ParsePrefOverride(const std::string& text, std::string& error) {
    const size_t eq = text.find('=');
    const size_t colon = eq == std::string::npos ? std::string::npos : text.rfind(':', eq);
    // colon == 0 is an empty key. An empty type gets past here and is refused by the type test.
    if (eq == std::string::npos || colon == std::string::npos || colon == 0) {
        error = "--pref '" + text + "': expected KEY:TYPE=VALUE, e.g. GoldNum:int=5000";
        return std::nullopt;
    }
    PrefOverride p{text.substr(0, colon), text.substr(colon + 1, eq - colon - 1), text.substr(eq + 1)};
    if (p.type != "int" && p.type != "float" && p.type != "string") {
        error = "--pref '" + text + "': TYPE must be int, float or string";
        return std::nullopt;
    }
    try {
        // stoi and stof stop quietly at the first character they can't use, so used must reach the
        // end: "12abc" gives 2 of 5. The throw joins the library's own errors (no digits, out of
        // range) in the one message below.
        size_t used = 0;
        if (p.type == "int") (void)std::stoi(p.value, &used);
        if (p.type == "float") (void)std::stof(p.value, &used);
        if (p.type != "string" && used != p.value.size()) throw std::invalid_argument("trailing text");
    } catch (const std::exception&) {
        error = "--pref '" + text + "': '" + p.value + "' is not a valid " + p.type;
        return std::nullopt;
    }
    return p;
}

// The stream prints the floats in short form, 0.001 rather than the 0.001000 of std::to_string.
std::string FrameTimeRange() {
    std::ostringstream text;
    text << kMinFrameTime << " to " << kMaxFrameTime << " s";
    return text.str();
}

bool ParseFrameTime(const std::string& text, float& out, std::string& error) {
    // Outside this range a run is not a game: nan freezes game time, a tiny step makes `wait` endless, and
    // a long one would be cut to the window's stall limit without a word.
    float seconds = 0.0f;
    // 0 doubles as the mark of failure: the catch resets it, and a successful stof uses at least
    // one character.
    size_t used = 0;
    try {
        seconds = std::stof(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // "0.016s" fails because 5 of 6 characters were used, and "16" because it is above the
    // maximum. nan needs isfinite, since both comparisons with it are false. out is written only
    // after all tests pass.
    if (used == 0 || used != text.size() || !std::isfinite(seconds) || seconds < kMinFrameTime ||
        seconds > kMaxFrameTime) {
        error = "--dt '" + text + "': the frame time must be a number of seconds from " + FrameTimeRange();
        return false;
    }
    out = seconds;
    return true;
}

// Each return sets exitStatus. The locals bound to options must outlive app.parse, which writes
// through the references it was given.
std::optional<AppOptions> ParseOptions(int argc, char** argv, int& exitStatus) {
    AppOptions o;
    CLI::App app{"scullery: wash, disinfect and file the tableware of a busy restaurant."};
    app.set_version_flag("--version", "scullery 0.1");

    // Plain strings first, so that an option not given leaves its std::optional field empty. An
    // empty text counts as not given.
    std::string dataDir, assetsDir;
    uint64_t seed = 0;
    std::vector<std::string> prefs;
    app.add_flag("--headless", o.headless, "Run without a window (fixed frame time, no drawing)");
    app.add_option("--data-dir", dataDir, "The player's private folder (default: $XDG_DATA_HOME/scullery)");
    app.add_option("--assets", assetsDir, "The folder holding raw/ and resources/");
    // The option handle is kept because the value can't tell a missing --seed from --seed 0.
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random generator, for a repeatable run");
    // Taken as text, so that ParseFrameTime does the conversion and words the error.
    std::string dt;
    auto* dtOpt =
        app.add_option("--dt", dt, "Frame time in seconds of the headless backend (" + FrameTimeRange() + ")")
            ->type_name("SECONDS");
    // Negative counts are refused here, which leaves the default -1 free to mean no limit. 0 is
    // accepted.
    app.add_option("--frames", o.frames, "Run that many frames, then quit as the application would")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--script", o.script, "Run an automation script (see docs/automation.md)")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the window after the last frame");
    app.add_option("--pref", prefs, "KEY:TYPE=VALUE: write a preference entry before start-up (repeatable)");
    app.add_flag("--cheats", o.cheats, "Show the level and gold shortcut buttons");
    app.add_option("--width", o.width, "Screen width in pixels (window or headless)")
        ->check(CLI::Range(200, 8192));
    app.add_option("--height", o.height, "Screen height in pixels (window or headless)")
        ->check(CLI::Range(200, 8192));
    app.add_option("--scene", o.scene, "Start in this scene instead of the start-up sequence (e.g. Demo)");
    app.add_option("--font", o.fontPath, "Path of the TrueType font (default: Comfortaa, else DejaVu Sans)");
    app.add_flag("-v,--verbose", o.verbose, "Print debug lines too");
    app.add_flag("--report-startup", o.reportStartup,
                 "Print the time to the first presented frame and the peak resident memory");

    // Stays empty without DIR, and commandPath is then empty too.
    std::string checkDir;
    auto* check = app.add_subcommand("check-tables", "Check the catalogue and tables of an assets folder");
    check->add_option("DIR", checkDir, "The assets folder (default: the game's own)");
    std::string saveFile;
    auto* save = app.add_subcommand("save", "Inspect a save file");
    auto* show = save->add_subcommand("show", "Print the JSON inside a save file");
    show->add_option("FILE", saveFile, "The save file (Inventory.txt)")->required();
    // A bare `save` is thus an error instead of starting the game.
    save->require_subcommand(1);
    auto* bot =
        app.add_subcommand("bot", "Play the game with a bot and write a balance report (docs/balance.md)");
    bot->fallthrough();  // --seed, --dt and the other options of the program work after `bot` too
    bot->add_option("--hours", o.botHours, "Hours of game time to play")->check(CLI::Range(0.0, 1000.0));
    bot->add_option("--out", o.botOut, "The folder for timeline.csv, report.md and progress.png");
    bot->add_option("--strategy", o.botStrategy,
                    "diligent: keeps every station busy; casual: plays at a person's pace; tutorial: only "
                    "follows the cards")
        ->check(CLI::IsMember({"diligent", "casual", "tutorial"}));
    bot->add_option("--forbid", o.botForbid,
                    "Never buy this kind (baskets, washers, machines, drawers) or never repair a dishwasher "
                    "(repairs); may be given more than once")
        ->check(CLI::IsMember({"baskets", "washers", "machines", "drawers", "repairs"}));
    bot->add_flag("--window", o.botWindow, "Play in a window at real time (the frame rate is watched)");
    bot->add_flag("--trace", o.botTrace, "Write every gesture the bot makes into actions.log");

    try {
        // --help and --version arrive here as exceptions too. app.exit prints the text and returns
        // 0 for them; any other code becomes 1.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitStatus = app.exit(e) == 0 ? 0 : 1;
        return std::nullopt;
    }
    // True when the option was on the command line, even if its value equals the default.
    if (*dtOpt) {
        std::string error;
        o.dtGiven = true;
        if (!ParseFrameTime(dt, o.dt, error)) {
            std::cerr << "scullery: " << error << "\n";
            exitStatus = 1;
            return std::nullopt;
        }
    }
    // Keeps the order of the command line and any repeated keys; the first malformed entry ends
    // the run.
    for (const std::string& text : prefs) {
        std::string error;
        auto p = ParsePrefOverride(text, error);
        if (!p) {
            std::cerr << "scullery: " << error << "\n";
            exitStatus = 1;
            return std::nullopt;
        }
        o.prefs.push_back(*p);
    }
    if (!dataDir.empty()) o.dataDir = dataDir;
    if (!assetsDir.empty()) o.assetsDir = assetsDir;
    if (*seedOpt) o.seed = seed;
    // Testing show is enough, as save can't be parsed without it. With no subcommand the command
    // stays Play.
    if (check->parsed()) {
        o.command = AppOptions::Command::CheckTables;
        o.commandPath = checkDir;
    } else if (bot->parsed()) {
        o.command = AppOptions::Command::Bot;
    } else if (show->parsed()) {
        o.command = AppOptions::Command::SaveShow;
        o.commandPath = saveFile;
    }
    exitStatus = 0;
    return o;
}

}  // namespace scullery
