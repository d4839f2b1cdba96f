// The play bot on the shipped game: half an hour of diligent play finds no problem (the soak of the whole
// game under the sanitizers), a newcomer who only follows the cards gets through the first tutorial in
// time, and the bot's files say what happened.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program_run.h"
#include "bot/bot_command.h"
#include "bot/bot_report_writer.h"
#include "support/engine_fixture.h"

namespace {

using scullery::bot::BotRunOptions;
using scullery::bot::Problem;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game syncs its save to disk at every change of the cabinet: in memory, when the machine has a
// folder there, a busy disk does not stretch the run.
std::filesystem::path DataFolder(const testing_support::TempDir& dir) {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code ec;
    if (!std::filesystem::is_directory(shm, ec)) return dir.Path() / "data";
    return shm / ("scullery-bot-test-" + std::to_string(::getpid()) + "-" + dir.Path().filename().string());
}

BotRunOptions RunOptions(const testing_support::TempDir& dir, const std::string& strategy, double hours) {
    BotRunOptions o;
    o.dataDir = DataFolder(dir);
    o.config.strategy = strategy;
    o.config.hours = hours;
    o.out = dir.Path() / "run";
    o.assets = testing_support::SourceAssets();
    o.seed = 7;
    o.quiet = true;
    return o;
}

// The soak guards the game: a press astray, a piece lost, an error line. How well the tables' economy holds
// (its targets, a wash rail left empty) is what scripts/balance judges, on seeds and hours of its own.
bool OfTheTables(const Problem& p) {
    return p.kind == scullery::bot::kTargetNotMet || p.kind == "empty rail";
}

void ExpectNoProblems(const std::vector<Problem>& problems) {
    for (const Problem& p : problems)
        if (!OfTheTables(p))
            ADD_FAILURE() << p.kind << " at " << scullery::bot::Clock(p.firstTime) << " (" << p.count
                          << "x): " << p.detail;
}

TEST(BotSoak, HalfAnHourOfDiligentPlayFindsNoProblem) {
    testing_support::TempDir dir;
    const BotRunOptions options = RunOptions(dir, "diligent", 0.5);
    scullery::bot::BotRunStats stats;
    const int status = scullery::bot::RunBot(options, &stats);
    std::error_code ec;
    std::filesystem::remove_all(*options.dataDir, ec);
    ASSERT_EQ(status, 0);
    ExpectNoProblems(stats.problems);

    // A row for every game minute, from minute 0 to minute 30, and the game went on: levels and sales.
    std::istringstream timeline(ReadAll(options.out / "timeline.csv"));
    std::vector<std::string> rows;
    for (std::string line; std::getline(timeline, line);)
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 32u) << "a header and minutes 0 to 30";
    EXPECT_EQ(rows[0].rfind("minute,level,gold,experience,", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1].rfind("0,1,0,0,", 0), 0u) << "a new player: level 1, no gold: " << rows[1];
    const std::string report = ReadAll(options.out / "report.md");
    for (const char* section :
         {"## Milestones", "## Levels", "## Purchases", "## Balance targets", "## Problems"})
        EXPECT_NE(report.find(section), std::string::npos) << section;
    EXPECT_NE(report.find("the cabinet opens within the first 30 minutes: **met**"), std::string::npos)
        << report;
    EXPECT_NE(report.find("| first drawer sold | 0:"), std::string::npos) << "the cabinet was played";
    EXPECT_NE(report.find("finishes the first tutorial within 3 minutes: **met**"), std::string::npos)
        << report;
    // Whatever the Problems section lists is the tables' economy, never the play.
    std::istringstream problems(report.substr(report.find("## Problems")));
    for (std::string line; std::getline(problems, line);) {
        if (line.rfind("- ", 0) != 0) continue;
        EXPECT_TRUE(line.rfind("- balance target not met: ", 0) == 0 || line.rfind("- empty rail: ", 0) == 0)
            << line;
    }
}

TEST(BotTutorial, APlayerWhoOnlyFollowsTheCardsFinishesTheFirstTutorialWithinThreeMinutes) {
    testing_support::TempDir dir;
    const BotRunOptions options = RunOptions(dir, "tutorial", 0.25);
    scullery::bot::BotRunStats stats;
    const int status = scullery::bot::RunBot(options, &stats);
    std::error_code ec;
    std::filesystem::remove_all(*options.dataDir, ec);
    ASSERT_EQ(status, 0);
    ExpectNoProblems(stats.problems);
    const std::string report = ReadAll(options.out / "report.md");
    EXPECT_NE(report.find("finishes the first tutorial within 3 minutes: **met**"), std::string::npos)
        << report;
    // The cards end with the tutorial's purchase, and nothing beyond the cards is bought.
    const std::string bought = ReadAll(options.out / "purchases.csv");
    EXPECT_EQ(std::count(bought.begin(), bought.end(), '\n'), 2) << bought;
    EXPECT_NE(bought.find(",washer 702,"), std::string::npos) << bought;
}

// A person's pace, and one side of an A/B comparison: the casual player gets through the first session
// on the shipped scene, and a kind it may not buy stays unbought (but the tutorial's own washer).
TEST(BotCasual, APersonsFirstTenMinutesKeepToWhatTheRulesForbid) {
    testing_support::TempDir dir;
    BotRunOptions options = RunOptions(dir, "casual", 10.0 / 60.0);
    options.config.rules.forbid = {"washers", "machines"};
    scullery::bot::BotRunStats stats;
    const int status = scullery::bot::RunBot(options, &stats);
    std::error_code ec;
    std::filesystem::remove_all(*options.dataDir, ec);
    ASSERT_EQ(status, 0);
    const std::string bought = ReadAll(options.out / "purchases.csv");
    EXPECT_EQ(bought.find(",machine "), std::string::npos) << bought;
    EXPECT_NE(bought.find(",washer 702,"), std::string::npos) << bought;
    EXPECT_EQ(bought.find(",washer 703,"), std::string::npos) << bought;
    EXPECT_NE(bought.find(",basket "), std::string::npos) << "what it may buy it buys: " << bought;
    const std::string report = ReadAll(options.out / "report.md");
    EXPECT_NE(report.find("the cabinet opens within the first 10 minutes: **"), std::string::npos) << report;
    EXPECT_NE(report.find("a usable basket waits on the wash rail at least 80 % of the time: **"),
              std::string::npos)
        << report;
    const std::string header = ReadAll(options.out / "timeline.csv").substr(0, 400);
    EXPECT_NE(header.find(",wash_baskets,disin_baskets,cabinet_baskets,cheapest_price,gold_per_cheapest"),
              std::string::npos)
        << header;
}

TEST(BotCommand, TheProgramPlaysAndWritesItsFilesAndRefusesAnUnknownStrategy) {
    testing_support::TempDir dir;
    const std::filesystem::path out = dir.Path() / "out";
    const app_test::ProgramRun run =
        app_test::RunProgram("bot --hours 0.05 --seed 3 --trace --out " + app_test::Quoted(out) +
                                 " --assets " + app_test::Quoted(testing_support::SourceAssets()),
                             dir.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("diligent played 0:03:0"), std::string::npos) << run.output;
    for (const char* file : {"timeline.csv", "purchases.csv", "report.md", "progress.gp", "actions.log"})
        EXPECT_TRUE(std::filesystem::is_regular_file(out / file)) << file;
    EXPECT_NE(ReadAll(out / "actions.log").find(" tap WashArea/Washers/Washer1"), std::string::npos)
        << "the first wash is a tap on the first dishwasher";

    const app_test::ProgramRun wrong =
        app_test::RunProgram("bot --strategy lazy --out " + app_test::Quoted(out), dir.Path());
    EXPECT_EQ(wrong.status, 1) << wrong.output;
    EXPECT_NE(wrong.output.find("lazy"), std::string::npos) << wrong.output;
}

// With --data-dir the game's folder is elsewhere, and nothing else made the report's folder before the
// trace and the final state were opened in it: both went missing without a word.
TEST(BotCommand, WithADataFolderGivenEveryFileIsWrittenIntoTheReportsFolder) {
    testing_support::TempDir dir;
    const std::filesystem::path out = dir.Path() / "reports" / "run";
    const std::filesystem::path data = dir.Path() / "game";
    const std::string common =
        " --assets " + app_test::Quoted(testing_support::SourceAssets()) + " --data-dir ";
    const app_test::ProgramRun run = app_test::RunProgram(
        "bot --hours 0.02 --trace --out " + app_test::Quoted(out) + common + app_test::Quoted(data),
        dir.Path());
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* file :
         {"timeline.csv", "purchases.csv", "report.md", "progress.gp", "actions.log", "final_state.json"}) {
        std::error_code ec;
        EXPECT_GT(std::filesystem::file_size(out / file, ec), 0u) << file << ": " << ec.message();
    }
    EXPECT_NE(ReadAll(out / "final_state.json").find("\"prefs\""), std::string::npos);

    // A file where the folder belongs: refused by its path before any play.
    const std::filesystem::path blocked = dir.Path() / "blocked";
    std::ofstream(blocked) << "x";
    const app_test::ProgramRun refused =
        app_test::RunProgram("bot --hours 0.02 --out " + app_test::Quoted(blocked / "run") + common +
                                 app_test::Quoted(dir.Path() / "game2"),
                             dir.Path());
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("cannot make the folder " + (blocked / "run").string()), std::string::npos)
        << refused.output;
}

TEST(BotReport, ProblemsListEveryBalanceTargetNotMetBesideWhatThePlayFound) {
    using Met = scullery::bot::Target::Met;
    const std::vector<scullery::bot::Target> targets = {
        {"the cabinet opens within the first 30 minutes", Met::No, "not opened"},
        {"tutorial within 3 minutes", Met::Yes, "finished at 0:02:10"},
        {"the last level takes at least 8 hours", Met::Unknown, "not reached"},
        {"every purchase affordable within 5 minutes", Met::No, "late: washer 703 waited 0:07:00"},
    };
    scullery::bot::Problems found;
    found.Flag("press", "WashArea/Washers/Washer2", "nothing answered", 65.0);

    auto text = [](const std::vector<Problem>& problems) {
        std::ostringstream out;
        scullery::bot::WriteProblems(out, problems);
        return out.str();
    };
    EXPECT_EQ(text(scullery::bot::ProblemsOf(targets, found)),
              "- balance target not met: the cabinet opens within the first 30 minutes (not opened)\n"
              "- balance target not met: every purchase affordable within 5 minutes (late: washer 703 waited "
              "0:07:00)\n"
              "- press: nothing answered (first at 0:01:05, 1 time)\n");
    EXPECT_EQ(text(scullery::bot::ProblemsOf({targets[0]}, {})),
              "- balance target not met: the cabinet opens within the first 30 minutes (not opened)\n")
        << "a target not met is a problem even when the play found none";
    EXPECT_EQ(text(scullery::bot::ProblemsOf({targets[1], targets[2]}, {})), "None.\n");
}

}  // namespace
