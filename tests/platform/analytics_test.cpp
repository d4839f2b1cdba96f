/*
 * Checks how progression events are recorded and when the publisher SDK reports ready. Analytics
 * sends each event two ways, as a JSON line appended to a file and as an entry in a bounded list
 * in memory. The file is optional and may fail, while the memory copy is kept regardless.
 * PublisherSdk needs Initialize and then a frame before it calls its listeners.
 */
#include "platform/analytics.h"

#include <fstream>

#include <gtest/gtest.h>

#include "services_test_util.h"

using engine::ProgressionStatus;

namespace {

// Lines come back without their newlines; a file that cannot be opened gives an empty list.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

TEST(Analytics, AppendsOneJsonLinePerEventAndKeepsThem) {
    services_test::TempDir dir;
    const auto file = dir.Path() / "analytics.jsonl";
    { std::ofstream(file) << R"({"status":1,"type":"earlier","name":"run","level3":""})" << '\n'; }
    // The stream above is closed by its block, so the earlier line is on disk before Analytics
    // gets the path and must survive.
    engine::Analytics analytics(file);
    analytics.SendProgression({ProgressionStatus::Start, "StartGame", "", ""});
    // The quotes and the newline have to be escaped, or this event would spread over two lines of
    // the file.
    analytics.SendProgression({ProgressionStatus::Complete, "LevelUP", "Level 2", "say \"hi\"\n"});
    analytics.SendProgression({ProgressionStatus::Fail, "Unlock", "洗衣机", "3"});

    // Read while analytics is still alive, so events must reach the file as they are sent, not on
    // destruction.
    EXPECT_EQ(ReadLines(file),
              (std::vector<std::string>{
                  R"({"status":1,"type":"earlier","name":"run","level3":""})",
                  R"({"status":1,"type":"StartGame","name":"","level3":""})",
                  R"({"status":2,"type":"LevelUP","name":"Level 2","level3":"say \"hi\"\n"})",
                  R"({"status":3,"type":"Unlock","name":"洗衣机","level3":"3"})",
              }));
    // Three, not four: the line already in the file is not loaded into memory.
    ASSERT_EQ(analytics.Sent().size(), 3u);
    EXPECT_EQ(analytics.Sent()[1].name, "Level 2");
    EXPECT_EQ(analytics.Sent()[2].status, ProgressionStatus::Fail);
}

TEST(Analytics, MemoryKeepsTheNewestEventsAndTheFileEveryOne) {
    services_test::TempDir dir;
    const auto file = dir.Path() / "analytics.jsonl";
    engine::Analytics analytics(file);
    // Five over the limit, so events 0 to 4 are dropped and "5" becomes the oldest one kept.
    const size_t sent = engine::Analytics::kKeptEvents + 5;
    for (size_t i = 0; i < sent; ++i)
        analytics.SendProgression({ProgressionStatus::Start, "LevelUP", std::to_string(i), ""});
    EXPECT_EQ(ReadLines(file).size(), sent);
    ASSERT_EQ(analytics.Sent().size(), engine::Analytics::kKeptEvents);
    EXPECT_EQ(analytics.Sent().Dropped(), 5u);
    EXPECT_EQ(analytics.Sent().front().name, "5");
    EXPECT_EQ(analytics.Sent().back().name, std::to_string(sent - 1));
}

TEST(Analytics, WithoutAFileEventsAreOnlyKept) {
    engine::Analytics analytics({});
    // Construction alone does not set this flag. The tests above send without calling Initialize,
    // so sending does not depend on it.
    EXPECT_FALSE(analytics.Initialized());
    analytics.Initialize();
    EXPECT_TRUE(analytics.Initialized());
    analytics.SendProgression({ProgressionStatus::Start, "StartGame", "", ""});
    ASSERT_EQ(analytics.Sent().size(), 1u);
    EXPECT_EQ(analytics.Sent()[0].type, "StartGame");
}

TEST(PublisherSdk, ReportsReadyOnceOnTheFrameAfterInitialize) {
    engine::PublisherSdk sdk;
    int calls = 0;
    sdk.AddReadyListener([&] { ++calls; });
    // The listeners add different amounts, so a total of 11 shows that both ran.
    sdk.AddReadyListener([&] { calls += 10; });
    sdk.OnFrame();
    EXPECT_FALSE(sdk.Ready()) << "not before Initialize";
    sdk.Initialize();
    EXPECT_FALSE(sdk.Ready()) << "not at once";
    EXPECT_EQ(calls, 0);
    sdk.OnFrame();
    EXPECT_TRUE(sdk.Ready());
    EXPECT_EQ(calls, 11);
    sdk.Initialize();
    sdk.OnFrame();
    EXPECT_EQ(calls, 11) << "listeners hear it once";
}

namespace {
// Supplies the engine log in which the file error is looked for.
class AnalyticsFile : public services_test::EngineTest {};
}  // namespace

TEST_F(AnalyticsFile, AnUnwritableFileIsReportedOnceAndEventsAreStillKept) {
    services_test::TempDir dir;
    engine::Analytics analytics(dir.Path());  // a folder: cannot be appended to
    analytics.SendProgression({ProgressionStatus::Start, "StartGame", "", ""});
    analytics.SendProgression({ProgressionStatus::Complete, "LevelUP", "2", ""});
    EXPECT_EQ(analytics.Sent().size(), 2u);
    // Two failed writes give one error, so a bad path does not add a line per event.
    ASSERT_EQ(Log().Errors().size(), 1u);
    EXPECT_TRUE(Log().ContainsError(dir.Path().string()));
}
