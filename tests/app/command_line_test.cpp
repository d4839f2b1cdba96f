// The edges of the program's own tools: the frame time a run may take, and files that are not files.
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/program_run.h"
#include "support/engine_fixture.h"

namespace {

using app_test::Quoted;
using app_test::RunProgram;

// The command line as the program reads it: the options, or the exit status with the message on stderr.
std::optional<scullery::AppOptions> Parse(std::vector<std::string> arguments, int& status, std::string& err) {
    // The parser gets its arguments as main does, with the program's name in front. The insertion
    // has to come before any pointer is taken, because it moves the strings.
    arguments.insert(arguments.begin(), "scullery");
    // Points into the strings of the by-value parameter, which are writable and live until this
    // function returns.
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    // Only the parse is captured, so err holds nothing from the test itself.
    testing::internal::CaptureStderr();
    std::optional<scullery::AppOptions> options =
        scullery::ParseOptions(static_cast<int>(argv.size()), argv.data(), status);
    err = testing::internal::GetCapturedStderr();
    return options;
}

TEST(FrameTime, OnlyAFiniteFrameTimeInItsRangeIsAccepted) {
    // nan froze game time, 1e-30 made `wait` endless, 5 was cut to 0.1 without a word.
    for (const char* dt :
         {"nan", "inf", "-inf", "0", "-1", "1e-30", "0.0009", "0.11", "5", "1e-50", "0.01s"}) {
        // Starts at the opposite of the expected status, so the check passes only if the parser
        // sets it. The accepted values below start from 1 for the same reason.
        int status = 0;
        std::string err;
        EXPECT_FALSE(Parse({"--headless", "--dt", dt}, status, err)) << dt;
        EXPECT_EQ(status, 1) << dt;
        // The message must quote the argument as typed, which a number converted and printed again
        // would not do for "1e-50" or "0.01s".
        EXPECT_NE(err.find(std::string("--dt '") + dt +
                           "': the frame time must be a number of seconds from 0.001 to 0.1 s"),
                  std::string::npos)
            << err;
    }
    // Both ends of the range count as inside it.
    for (float dt : {0.001f, 1.0f / 60.0f, 0.1f}) {
        int status = 1;
        std::string err;
        std::optional<scullery::AppOptions> options = Parse({"--dt", std::to_string(dt)}, status, err);
        ASSERT_TRUE(options) << dt << ": " << err;
        EXPECT_EQ(status, 0);
        // std::to_string keeps six decimals: 1/60 is passed as "0.016667", about 3.3e-7 off, which
        // the tolerance of 1e-6 covers.
        EXPECT_NEAR(options->dt, dt, 1e-6f);
    }
}

TEST(FrameTime, WaitEndsAtTheSmallestFrameTimeAndTheFirstCommandPrecedesTheFirstFrame) {
    testing_support::TempDir dir;
    const std::filesystem::path script = dir.Path() / "s.txt";
    // The first dump comes before any wait, so it shows the state before a frame has run. The
    // stream closes with the statement, so the program finds the script complete.
    std::ofstream(script) << "dump " << (dir.Path() / "first.json").string() << "\nwait 1.5\ndump "
                          << (dir.Path() / "last.json").string() << "\n";
    const app_test::ProgramRun run = RunProgram(
        "--headless --dt 0.001 --data-dir " + Quoted(dir.Path() / "data") + " --script " + Quoted(script),
        dir.Path());
    // Stops here on failure, as the dumps read below may then not exist.
    ASSERT_EQ(run.status, 0) << run.output;

    const nlohmann::json first = nlohmann::json::parse(std::ifstream(dir.Path() / "first.json"));
    EXPECT_EQ(first["frame"], 0);
    EXPECT_EQ(first["scene"], "Startup") << "the play scene comes with the first frames";
    const nlohmann::json last = nlohmann::json::parse(std::ifstream(dir.Path() / "last.json"));
    // 1.5 s in steps of 0.001 s is 1500 frames; time and frame count may each be off by one frame
    // from rounding.
    EXPECT_NEAR(last["time"].get<double>(), 1.5, 0.001);
    EXPECT_NEAR(last["frame"].get<double>(), 1500.0, 1.0);
    EXPECT_EQ(last["scene"], "GameStart");
}

// Every reader of the program, handed a FIFO (or a folder) where a file belongs: a message naming the
// file, never a hang (the time limit turns a hang into exit status 124).
TEST(NotAFile, EveryReaderRefusesItByName) {
    testing_support::TempDir dir;
    const std::filesystem::path assets = dir.Path() / "assets";
    const std::filesystem::path fifo = dir.Path() / "fifo";
    // Opening a FIFO for reading blocks until something opens it for writing, and nothing here
    // does. A reader that opens it without looking at its type first would therefore hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path table = assets / "resources/Tables/LevelData.txt";
    const std::filesystem::path catalogue = assets / "raw/ConfigMap.txt";
    const std::filesystem::path save = dir.Path() / "data/game_SaveGame/Inventory.txt";

    enum class Put { Fifo, Folder };
    struct Case {
        const char* what;
        std::filesystem::path replaced;  // empty: nothing in place of a file of the game
        // Read only when replaced is not empty.
        Put put;
        std::string arguments;
        int status;
        std::string message;
    };
    // The frame count ends a run that plays on despite the bad file, so those cases can expect
    // status 0.
    const std::string play = "--headless --frames 5 --data-dir " + Quoted(dir.Path() / "data");
    const Case cases[] = {
        {"check-tables, a table", table, Put::Fifo, "check-tables " + Quoted(assets), 1,
         "the table file " + table.string() + " cannot be read: it is a FIFO, not a regular file"},
        {"check-tables, a table that is a folder", table, Put::Folder, "check-tables " + Quoted(assets), 1,
         "the table file " + table.string() + " cannot be read: it is a folder, not a regular file"},
        {"check-tables, the catalogue", catalogue, Put::Fifo, "check-tables " + Quoted(assets), 1,
         catalogue.string() +
             ":1:1: error: cannot read the resource catalogue: it is a FIFO, not a regular file"},
        {"save show",
         {},
         Put::Fifo,
         "save show " + Quoted(fifo),
         2,
         fifo.string() + ": cannot open the file: it is a FIFO, not a regular file"},
        {"the script",
         {},
         Put::Fifo,
         play + " --script " + Quoted(fifo),
         3,
         fifo.string() + ":0: cannot read the script: it is a FIFO, not a regular file"},
        {"the game, a table", table, Put::Fifo, play + " --assets " + Quoted(assets), 0,
         "Cannot read the resource file " + table.string() + ": it is a FIFO, not a regular file"},
        {"the game, the catalogue", catalogue, Put::Fifo, play + " --assets " + Quoted(assets), 2,
         "Cannot read the raw file " + catalogue.string() + ": it is a FIFO, not a regular file"},
        {"the game, the cabinet save", save, Put::Fifo, play, 0,
         save.string() + ": unreadable save file (it is a FIFO, not a regular file); moved aside to"},
    };
    // Assets and player data are rebuilt for each case, so neither a FIFO nor a save moved aside
    // reaches the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(assets);
        std::filesystem::remove_all(dir.Path() / "data");
        std::filesystem::copy(testing_support::SourceAssets(), assets,
                              std::filesystem::copy_options::recursive);
        if (!c.replaced.empty()) {
            // Needed for the save file, whose folder went with the data folder just above; for the
            // assets the folder already exists.
            std::filesystem::create_directories(c.replaced.parent_path());
            // mkfifo and create_directory need the name to be free. Removing a file that is not
            // there, as with the save, is no error.
            std::filesystem::remove(c.replaced);
            if (c.put == Put::Fifo) {
                ASSERT_EQ(::mkfifo(c.replaced.c_str(), 0600), 0);
            } else {
                std::filesystem::create_directory(c.replaced);
            }
        }
        const app_test::ProgramRun run = RunProgram(c.arguments, dir.Path(), "", 60);
        // The expected statuses run from 0 to 3, so a hang's 124 matches none of them.
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace

namespace {

// Each call overwrites the script and drops the player's data, so every run starts as a new game.
// The script's name appears in the error messages the test looks for.
app_test::ProgramRun RunScript(const testing_support::TempDir& dir, const std::string& text) {
    const std::filesystem::path script = dir.Path() / "keys.txt";
    std::ofstream(script) << text;
    std::filesystem::remove_all(dir.Path() / "data");
    return RunProgram("--headless --data-dir " + Quoted(dir.Path() / "data") + " --script " + Quoted(script),
                      dir.Path());
}

}  // namespace

// A key name nothing reads would be pressed in vain and the script would go on as if it had worked.
TEST(ScriptKeys, AKeyTheDriverDoesNotKnowIsAScriptErrorLikeAnUnknownCommand) {
    testing_support::TempDir dir;
    const app_test::ProgramRun known =
        RunScript(dir, "wait 1\nkey 1\nkey 2\nkey Escape\nkey A\nkey F12\nkey Space\n");
    EXPECT_EQ(known.status, 0) << known.output;
    // Near misses of the names accepted above: wrong case, numbers beside the F-key range, a
    // trailing letter, two digits where one is a key.
    for (const char* name : {"Esc", "escape", "a", "F13", "F0", "F1x", "Enter", "12"}) {
        SCOPED_TRACE(name);
        const app_test::ProgramRun run = RunScript(dir, std::string("wait 1\nkey ") + name + "\ndump\n");
        EXPECT_EQ(run.status, 3) << run.output;
        EXPECT_NE(run.output.find("keys.txt:2: key: unknown key '" + std::string(name) + "'"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("\"frame\""), std::string::npos) << "the script stops at the bad line";
    }
}
