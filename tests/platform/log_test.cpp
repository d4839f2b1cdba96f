#include "platform/log.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/world.h"
#include "services_test_util.h"

using engine::LogLevel;

TEST(LogRecorder, KeepsLinesAndAnswersQueries) {
    engine::LogRecorder recorder;
    recorder.Record(LogLevel::Info, "洗衣机故障");
    recorder.Record(LogLevel::Error, "Table paser err: WasherData");
    recorder.Record(LogLevel::Debug, "tick");
    recorder.Record(LogLevel::Error, "second error");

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

namespace {
class LogThroughEngine : public services_test::EngineTest {};
}  // namespace

TEST_F(LogThroughEngine, EveryLevelReachesTheEnginesRecorder) {
    engine::log::Debug("debug line");
    engine::log::Info("info line");
    engine::log::Error("error line");
    const auto& lines = Log().Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Debug);
    EXPECT_EQ(lines[0].text, "debug line");
    EXPECT_EQ(lines[1].level, LogLevel::Info);
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_EQ(lines[2].text, "error line");
}

TEST_F(LogThroughEngine, ALineCarriesThePlaceOfTheCallThatWroteIt) {
    const int line = __LINE__ + 1;
    engine::log::Error("placed here");
    // Written inside the engine: the place is the engine's, with the path from the source folder on.
    engine::TheWorld().LoadScene("NoSuchScene");
    const auto& lines = Log().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(engine::log::Where(lines[0].where), "log_test.cpp:" + std::to_string(line));
    const std::string engineSide = engine::log::Where(lines[1].where);
    EXPECT_EQ(engineSide.rfind("platform/world.cpp:", 0), 0u) << engineSide;
    EXPECT_EQ(lines[1].text.find("world.cpp"), std::string::npos) << "the text itself does not spell it out";
}

TEST(Log, WithoutAnEngineLinesGoOnlyToTheConsole) {
    EXPECT_EQ(engine::Engine::TryGet(), nullptr);
    engine::log::Info("nobody records this");  // must not crash
}

TEST(Log, ConfigureAddsALogFileInTheDataFolder) {
    services_test::TempDir dir;
    engine::log::Configure(LogLevel::Error, dir.Path().string());
    engine::log::Debug("file debug");
    engine::log::Info("file info");
    const int errorLine = __LINE__ + 1;
    engine::log::Error("file error");
    engine::log::Configure(LogLevel::Error, "");  // back to the tests' default; closes the file

    std::ifstream in(dir.Path() / "logs" / "scullery.log");
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("file debug"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("file info"), std::string::npos);
    EXPECT_NE(text.str().find("file error"), std::string::npos);
    EXPECT_NE(text.str().find("log_test.cpp:" + std::to_string(errorLine) + ": file error"),
              std::string::npos);
}
