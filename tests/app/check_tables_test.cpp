/*
 * Holds the table checker to its findings and to the exit status of its command. The packaged
 * assets must give no finding. For every rule tested, a fresh copy of those assets gets one text
 * edit, the checker runs on the copy, and one of its findings must end with the expected text. The
 * copies share one place in the fixture's temporary folder, so a copy is good only until the next
 * one is made. Findings are compared as text, so a reworded message or a packaged row that moves
 * to another line needs its case changed too.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/check_tables.h"
#include "support/engine_fixture.h"

namespace {

class CheckTablesTest : public ::testing::Test {
protected:
    // The old copy goes first: a recursive copy without an overwrite option fails on files that
    // already exist, and an edit left from one case would add findings to the next.
    std::filesystem::path Copy() {
        std::filesystem::path copy = m_dir.Path() / "assets";
        std::filesystem::remove_all(copy);
        std::filesystem::copy(testing_support::SourceAssets(), copy,
                              std::filesystem::copy_options::recursive);
        return copy;
    }
    // Changes the first match only, so the pattern must be long enough to hit the wanted row
    // first. The function returns void because ASSERT_NE needs that; a failed assertion leaves
    // this helper but not the test, whose loop goes on with an unedited copy.
    static void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        text.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the whole text is in the
        // file before the checker opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    testing_support::TempDir m_dir;
};

TEST_F(CheckTablesTest, ThePackagedDataHasNoFindings) {
    std::vector<std::string> findings = CheckTables(testing_support::SourceAssets());
    // One failure per finding, so a single run names every bad cell.
    for (const std::string& f : findings)
        ADD_FAILURE() << f;
}

TEST_F(CheckTablesTest, EveryBrokenRuleIsReportedAtItsCell) {
    struct Case {
        const char* file;
        // Must occur in the packaged file. A leading line break ties the pattern to the start of a
        // row: "3,16," alone would also match inside a row starting "13,16,".
        const char* from;
        const char* to;
        const char* finding;  // a finding ends with this text
    };
    const Case cases[] = {
        {"resources/Tables/LevelData.txt", "\n3,16,", "\n3,abc,",
         "LevelData.txt:5:3: error: cannot convert \"abc\" to Int32 for column Experience"},
        {"raw/ConfigMap.txt", "WasherData=Tables/WasherData", "WasherData Tables/WasherData",
         "ConfigMap.txt:2:1: error: no '=' in \"WasherData Tables/WasherData\"; every line must be "
         "name=path"},
        {"raw/ConfigMap.txt", "GuideData=Tables/GuideData", "GuideData=../raw/ConfigMap",
         "ConfigMap.txt:8:11: error: the path of \"GuideData\" leaves the resource folder"},
        {"raw/ConfigMap.txt", "GoldAward=Icons/GoldAward\n", "",
         "LevelData.txt:3:5: error: no catalogue entry \"GoldAward\" for this award icon"},
        {"raw/ConfigMap.txt", "碗icon=Icons/碗icon\n", "",
         "TablewareData.txt:8:1: error: no catalogue entry \"碗icon\" for this tableware's icon"},
        {"raw/ConfigMap.txt", "AwardWindow=Windows/AwardWindow\n", "",
         "ConfigMap.txt:1:1: error: no entry \"AwardWindow\" for the window"},
        {"resources/Tables/ProbabilityData.txt", "\n702,", "\n799,",
         "WasherData.txt:4:10: error: no probability row for UnlockStage 702, the stage once this dishwasher "
         "is unlocked"},
        {"resources/Tables/ProbabilityData.txt", "\n501,", "\n500,",
         "ProbabilityData.txt:2:1: error: no probability row for UnlockStage 501, the stage of a new game"},
        {"resources/Tables/ProbabilityData.txt", "501,60|40", "501,1|0|99",
         "ProbabilityData.txt:3:5: error: no kind with WashType 1 can be drawn: while the purple and gray "
         "dishwashers are busy (or not bought) every draw is refused and the game falls back to the first "
         "WashType 1 row"},
        {"resources/Tables/ProbabilityData.txt", "501,60|40", "501,0|0|0|0|0|0|0|0|0|0|0|100",
         "error: the draw can land on position 11, but the tableware table has only 11 rows"},
        {"resources/Tables/CabinetData.txt", "8,spatula,", "8,pan,",
         "CabinetData.txt:10:3: error: a second drawer of kind pan (the first is on line 9): one row per "
         "kind"},
        {"resources/Tables/CabinetData.txt", "8,spatula,", "8,pan,",
         "CabinetData.txt:2:1: error: no drawer row of kind spatula"},
        {"resources/Tables/CabinetData.txt", "Square plate drawer,701,1,", "Square plate drawer,799,1,",
         "CabinetData.txt:4:30: error: UnlockCondition 799 names no dishwasher row"},
        {"resources/Tables/CabinetData.txt", "Bowl drawer,702,2,", "Bowl drawer,702,9,",
         "CabinetData.txt:5:24: error: Precondition 9 names no drawer row"},
        {"resources/Tables/LevelData.txt", "\n20,1510,WasherAward,1,1,", "\n20,1510,WasherAward,1,2,",
         "LevelData.txt:22:23: error: opens dishwasher place 10 but the wash area has 9"},
        {"resources/Tables/LevelData.txt", "\n28,2910,BasketAward,2,1,", "\n28,2910,BasketAward,2,2,",
         "LevelData.txt:30:23: error: releases hidden basket 11 but the basket table has 10 (UnlockType 1)"},
        {"resources/Tables/LevelData.txt", "\n2,10,BasketAward,2,1,", "\n2,10,BasketAward,2,,",
         "LevelData.txt:4:20: error: event 2 needs 1 count in UnlockNum"},
        {"resources/Tables/LevelData.txt", "WasherAward|BasketAward,5,1|1,a fourth",
         "WasherAward|BasketAward,5,1,a fourth",
         "LevelData.txt:6:32: error: event 5 needs 2 counts in UnlockNum"},
        {"resources/Tables/TablewareData.txt", "\n圆盘子,101,", "\n圆盘子,100,",
         "TablewareData.txt:2:1: error: no tableware row 101: the cabinet opening event fills the cabinet "
         "with it"},
        {"resources/Tables/GuideData.txt", "\n107,", "\n170,", "GuideData.txt:2:1: error: no guide row 107"},
        {"resources/Tables/TablewareData.txt", "勺,104,204,304,", "勺,104,204,305,",
         "TablewareData.txt:6:13: error: this cutlery piece shows variant 2 when filed (CleanID 305) but "
         "variant 1 when "
         "restored from the save (DirtyID 104)"},
        {"resources/Tables/TablewareData.txt", "杯子,109,209,309,", "杯子,109,209,308,",
         "error: this cup piece shows variant 1 when filed (CleanID 308) but variant 0 when restored from "
         "the save "
         "(DirtyID 109)"},
        {"resources/Tables/WasherData.txt", "Washer 1,701,1,1,0,", "Washer 1,701,1,1,10,",
         "WasherData.txt:3:18: error: the first dishwasher can never be bought: it needs AppearCondition 1 "
         "and UnlockGold 0"},
        {"resources/Tables/WasherData.txt", "AppearCondition,UnlockGold,", "AppearCondition,Price,",
         "WasherData.txt:2:1: error: no column UnlockGold: every row would keep its initial value for it"},
        {"resources/Tables/BasketData.txt", "\n2,0,0,", "\n2,0,1,",
         "BasketData.txt:2:1: error: 1 baskets are in play from the start (UnlockType 0) but a new game "
         "counts 2"},
    };
    for (const Case& c : cases) {
        std::filesystem::path assets = Copy();
        Replace(assets / c.file, c.from, c.to);
        std::vector<std::string> findings = CheckTables(assets);
        bool found = false;
        // Comparing the end leaves out the temporary folder in front of the file name, and lets a
        // case omit the position. Further findings are allowed, since one edit can break several
        // rules.
        for (const std::string& f : findings)
            found = found || f.ends_with(c.finding);
        // Not an assertion that stops the test: the remaining cases still run, and the message
        // lists what was found instead.
        EXPECT_TRUE(found) << "expected: " << c.finding << "\ngot:\n" << ::testing::PrintToString(findings);
    }
}

TEST_F(CheckTablesTest, ExitStatusFollowsTheFindings) {
    // One capture spans all three runs, so the text searched at the end holds the output of each.
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunCheckTables(testing_support::SourceAssets()), 0);
    std::filesystem::path assets = Copy();
    // With the catalogue gone there is no line to point at, and the finding is expected at 1:1.
    std::filesystem::remove(assets / "raw/ConfigMap.txt");
    EXPECT_EQ(RunCheckTables(assets), 1);
    // A missing column is not a cell the game trips over, but the tables are not what their authors meant.
    assets = Copy();
    Replace(assets / "resources/Tables/WasherData.txt", "AppearCondition,UnlockGold,",
            "AppearCondition,Price,");
    EXPECT_EQ(RunCheckTables(assets), 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ConfigMap.txt:1:1: error: cannot read the resource catalogue"), std::string::npos)
        << out;
}

}  // namespace
