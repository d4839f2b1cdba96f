/*
 * Checks the path of a log line from the call that writes it to the places where it can be read
 * back. The first tests drive a recorder directly, through its queries, its limits and its cursor
 * for new errors. The next ones write through the log functions with an engine running and look at
 * the level, text and place that its recorder received. The last ones cover how a place is
 * shortened, logging with no engine, and the log file. The log's configuration outlives a single
 * test, so a test that changes it must set it back.
 */
#include "platform/log.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/world.h"
#include "services_test_util.h"

using engine::LogLevel;

// Contains looks for a part of a text at whatever level, ContainsError among the error lines
// alone. Errors gives the error texts in the order they were recorded.
TEST(LogRecorder, KeepsLinesAndAnswersQueries) {
    engine::LogRecorder recorder;
    recorder.Record(LogLevel::Info, "洗衣机故障");
    recorder.Record(LogLevel::Error, "Table paser err: WasherData");
    recorder.Record(LogLevel::Debug, "tick");
    recorder.Record(LogLevel::Error, "second error");

    // An assertion rather than an expectation, since the next line indexes the list.
    ASSERT_EQ(recorder.Lines().size(), 4u);
    EXPECT_EQ(recorder.Lines()[2].level, LogLevel::Debug);
    EXPECT_EQ(recorder.Errors(), (std::vector<std::string>{"Table paser err: WasherData", "second error"}));
    EXPECT_TRUE(recorder.Contains("故障"));
    EXPECT_TRUE(recorder.Contains("paser err"));
    EXPECT_FALSE(recorder.ContainsError("故障")) << "an info line is not an error";
    EXPECT_TRUE(recorder.ContainsError("WasherData"));
    EXPECT_FALSE(recorder.Contains("absent"));
    recorder.Clear();
    EXPECT_TRUE(recorder.Lines().empty());
}

// Hours of play write tens of thousands of lines: only the newest are kept, and the error lines apart, so
// the stream of debug lines cannot push an error out of what the dump lists.
TEST(LogRecorder, KeepsTheNewestLinesAndErrorsApart) {
    // Room for three lines and, counted separately, two errors.
    engine::LogRecorder recorder(3, 2);
    // The reader's own place in the stream of errors. ErrorsSince moves it forward, so each call
    // returns only what came after the previous one.
    size_t cursor = 0;
    recorder.Record(LogLevel::Error, "first error");
    EXPECT_EQ(recorder.ErrorsSince(cursor), std::vector<std::string>{"first error"});
    // With the error before them these make eleven lines for three places, so tick 7, 8 and 9
    // remain. The error is gone from Lines and is found through the separate error list.
    for (int i = 0; i < 10; ++i)
        recorder.Record(LogLevel::Debug, "tick " + std::to_string(i));
    ASSERT_EQ(recorder.Lines().size(), 3u);
    EXPECT_EQ(recorder.Lines().front().text, "tick 7");
    EXPECT_EQ(recorder.Errors(), std::vector<std::string>{"first error"}) << "the flood keeps the error";
    EXPECT_TRUE(recorder.ContainsError("first"));
    EXPECT_FALSE(recorder.Contains("tick 0"));

    recorder.Record(LogLevel::Error, "second error");
    recorder.Record(LogLevel::Error, "third error");
    EXPECT_EQ(recorder.Errors(), (std::vector<std::string>{"second error", "third error"}));
    // Three errors for two places: the first was pushed out and counted.
    EXPECT_EQ(recorder.ErrorsDropped(), 1u);
    // The cursor counts errors ever recorded, not positions in the kept list. As an index, the 1
    // it holds here would skip "second error", which has moved to the front.
    EXPECT_EQ(recorder.ErrorsSince(cursor), (std::vector<std::string>{"second error", "third error"}))
        << "a reader that kept up misses nothing";
    // Four more errors for two places: burst 0 and 1 are pushed out before the reader comes back,
    // and it gets the remaining two without an error or a repeat.
    for (int i = 0; i < 4; ++i)
        recorder.Record(LogLevel::Error, "burst " + std::to_string(i));
    EXPECT_EQ(recorder.ErrorsSince(cursor), (std::vector<std::string>{"burst 2", "burst 3"}))
        << "one that fell behind reads what is still kept";
    EXPECT_TRUE(recorder.ErrorsSince(cursor).empty());

    // The cursor was moved past seven errors before the clear and must still find the first one
    // after it. The count of dropped errors, five by now, starts again from zero.
    recorder.Clear();
    recorder.Record(LogLevel::Error, "after the clear");
    EXPECT_EQ(recorder.ErrorsSince(cursor), std::vector<std::string>{"after the clear"});
    EXPECT_EQ(recorder.ErrorsDropped(), 0u);
}

namespace {
// Adds nothing to its base; it gives these tests a suite name of their own.
class LogThroughEngine : public services_test::EngineTest {};
}  // namespace

TEST_F(LogThroughEngine, EveryLevelReachesTheEnginesRecorder) {
    engine::log::Debug("debug line");
    engine::log::Info("info line");
    engine::log::Error("error line");
    const auto& lines = Log().Lines();
    // The exact count also shows that setting up the fixture leaves no line of its own in the
    // recorder.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Debug);
    EXPECT_EQ(lines[0].text, "debug line");
    EXPECT_EQ(lines[1].level, LogLevel::Info);
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_EQ(lines[2].text, "error line");
}

TEST_F(LogThroughEngine, ALineCarriesThePlaceOfTheCallThatWroteIt) {
    // The call must stay on the very next line: anything put between the two, even a comment,
    // makes the expected number wrong.
    const int line = __LINE__ + 1;
    engine::log::Error("placed here");
    // Written inside the engine: the place is the engine's, with the path from the source folder on.
    engine::TheWorld().LoadScene("NoSuchScene");
    const auto& lines = Log().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(engine::log::Where(lines[0].where), "log_test.cpp:" + std::to_string(line));
    const std::string engineSide = engine::log::Where(lines[1].where);
    // rfind with position 0 matches only at the start, so this asks for a prefix and leaves the
    // line number in world.cpp free to change.
    EXPECT_EQ(engineSide.rfind("platform/world.cpp:", 0), 0u) << engineSide;
    EXPECT_EQ(lines[1].text.find("world.cpp"), std::string::npos) << "the text itself does not spell it out";
}

TEST(Log, APlaceIsReadFromTheBuildsSourceFolderNotFromAFolderNamedSrc) {
    // A checkout under a folder named src (here /home/ann/src/scullery) is the case a text search got wrong.
    const std::string_view sources = "/home/ann/src/scullery/src";
    // The cases include a source folder with a slash at its end, a neighbour "srcs" that merely
    // begins with the same letters, and an empty source folder. Outside the source folder only the
    // file's name is shown.
    struct Case {
        std::string_view file, sources, shown;
    } cases[] = {
        {"/home/ann/src/scullery/src/platform/world.cpp", sources, "platform/world.cpp"},
        {"/home/ann/src/scullery/src/platform/gl/gl_cache.cpp", "/home/ann/src/scullery/src/",
         "platform/gl/gl_cache.cpp"},
        {"/home/ann/src/scullery/tests/platform/log_test.cpp", sources, "log_test.cpp"},
        {"/home/ann/src/scullery/srcs/old/notes.cpp", sources, "notes.cpp"},
        {"/usr/include/c++/12/bits/stl_vector.h", sources, "stl_vector.h"},
        {"world.cpp", sources, "world.cpp"},
        {"/home/ann/src/scullery/src/platform/world.cpp", "", "world.cpp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::log::PathInSources(c.file, c.sources), c.shown) << c.file << " under " << c.sources;
}

// Needs every engine of the earlier tests to be gone, which the first check makes certain.
TEST(Log, WithoutAnEngineLinesGoOnlyToTheConsole) {
    EXPECT_EQ(engine::Engine::TryGet(), nullptr);
    engine::log::Info("nobody records this");  // must not crash
}

// The level given is Error, yet the debug and info lines are expected in the file: the level does
// not hold lines back from it.
TEST(Log, ConfigureAddsALogFileInTheDataFolder) {
    services_test::TempDir dir;
    engine::log::Configure(LogLevel::Error, dir.Path().string());
    engine::log::Debug("file debug");
    engine::log::Info("file info");
    const int errorLine = __LINE__ + 1;
    engine::log::Error("file error");
    // Has to come before the file is read, so that everything written is in it, and before dir
    // goes out of scope.
    engine::log::Configure(LogLevel::Error, "");  // back to the tests' default; closes the file

    std::ifstream in(dir.Path() / "logs" / "scullery.log");
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("file debug"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("file info"), std::string::npos);
    EXPECT_NE(text.str().find("file error"), std::string::npos);
    // The file carries the place in front of the text, in the same form that Where gives.
    EXPECT_NE(text.str().find("log_test.cpp:" + std::to_string(errorLine) + ": file error"),
              std::string::npos);
}
