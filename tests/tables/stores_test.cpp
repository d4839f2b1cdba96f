/*
 * Gives the stores small tables as text and checks which rows they find, what they report and
 * which unlock rules they apply. A table has to be registered before its store's Init, because
 * Init reads it once and keeps the rows. Unlock and appear flags are kept in the prefs and the
 * unlock stage in GameData, so one store's answer can depend on what was set through another. The
 * fixture's singleton reset around each case keeps that state from leaking into the next.
 */
#include <gtest/gtest.h>

#include "state/game_data.h"
#include "state/game_data_manager.h"
#include "tables/basket_data.h"
#include "tables/cabinet_data.h"
#include "tables/disin_data.h"
#include "tables/guide_data.h"
#include "tables/guide_info.h"
#include "tables/level_data.h"
#include "tables/probability_data.h"
#include "tables/table_fixture.h"
#include "tables/tableware_data.h"
#include "tables/text_asset_manager.h"
#include "tables/washer_data.h"

namespace {

using Stores = TableFixture;

// Only 201 is free. 202 and 203 cost 500 and 900, so they have to be bought, in that order.
const char* kWashers =
    "cap\nName,WasherID,Type,AppearCondition,UnlockGold,WashTime,NeedAdvertise\n"
    "a,201,1,1,0,0,0\nb,202,1,1,500,0,0\nc,203,2,1,900,0,0\n";

// Key 0 is not indexed: GetItem(0) finds nothing, although the row 0,1 is counted and stays in
// GetAllItem.
TEST_F(Stores, KeysFindRowsAndKeyZeroStaysReachableOnlyByPosition) {
    UseTable("LevelData", "cap\nLevel,Experience\n5,50\n0,1\n7,70\n5,55\n");
    ASSERT_TRUE(LevelData::Instance().Init().IsOk());
    const LevelData& levels = LevelData::Instance();
    EXPECT_EQ(levels.GetAllCount(), 4);
    EXPECT_EQ(levels.GetItem(0), nullptr);
    ASSERT_NE(levels.GetItem(7), nullptr);
    // Rows keep the file's order, 5, 0, 7, 5, so key 7 sits at index 2. Both rows with key 5 stay
    // in the list; only the lookup prefers the later one.
    EXPECT_EQ(levels.GetItem(7), &levels.GetAllItem()[2]);
    EXPECT_EQ(levels.GetItem(5)->Experience, 55) << "the last row of a repeated key wins";
    EXPECT_EQ(levels.GetItem(6), nullptr);

    // A second Init reads nothing again.
    Engine().Resources().RegisterText("Tables/LevelData", "cap\nLevel,Experience\n1,1\n");
    // With the cached text dropped, a store that read again would get the one-row table, so the
    // count of 4 shows that Init stopped early.
    TextAssetManager::Instance().UnloadAll();
    ASSERT_TRUE(LevelData::Instance().Init().IsOk());
    EXPECT_EQ(levels.GetAllCount(), 4);
}

// A table that is missing or too short is logged, yet Init still answers OK and the store is
// merely empty. Contrast the bad cell in the next test, which makes Init fail.
TEST_F(Stores, MissingOrShortTablesLeaveEmptyStoresWithTheirMessages) {
    ASSERT_TRUE(GuideData::Instance().Init().IsOk());
    EXPECT_TRUE(Engine().LogLines().ContainsError("Asset Name Not Exist : GuideData"));
    EXPECT_TRUE(Engine().LogLines().ContainsError("Table paser err: GuideData is null."));
    EXPECT_EQ(GuideData::Instance().GetAllCount(), 0);
    EXPECT_EQ(GuideData::Instance().GetItem(101), nullptr);

    // A caption line and a name line but no value line, which is one line too few.
    UseTable("DisinData", "cap\nName,DisinID\n");
    ASSERT_TRUE(DisinData::Instance().Init().IsOk());
    EXPECT_TRUE(Engine().LogLines().ContainsError(
        "表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：DisinData"));
    EXPECT_TRUE(Engine().LogLines().ContainsError("Table paser err: DisinData is null."));
}

TEST_F(Stores, ABadCellIsReportedAndFailsTheStore) {
    UseTable("LevelData", "cap\nLevel,Experience\n1,10\n\n2,abc\n");
    LoadStatus status = LevelData::Instance().Init();
    ASSERT_FALSE(status.IsOk());
    EXPECT_NE(status.Message().find(
                  "Tables/LevelData.txt:5:3: cannot convert \"abc\" to Int32 for column Experience"),
              std::string::npos)
        << status.Message();
    const auto errors = Engine().LogLines().Errors();
    ASSERT_GE(errors.size(), 3u);
    // The errors come from the inside out: first the conversion, then the cell's place, then the
    // table as a whole.
    EXPECT_EQ(errors[0], "cannot convert \"abc\" to Int32");
    EXPECT_EQ(errors[1], "ParseError: Row=4 Column=2 Name=Experience Want=Int32 Get=abc");
    EXPECT_EQ(errors[2], "表格文件解析错误：name:LevelData,error:cannot convert \"abc\" to Int32");
    // The good row 1,10 is dropped as well; a store is filled completely or not at all.
    EXPECT_FALSE(LevelData::Instance().Inited());
    EXPECT_EQ(LevelData::Instance().GetAllCount(), 0);
}

TEST_F(Stores, WashersAreBoughtInTableOrder) {
    UseTable("WasherData", kWashers);
    ASSERT_TRUE(WasherData::Instance().Init().IsOk());
    const WasherData& washers = WasherData::Instance();
    EXPECT_TRUE(washers.GetItem(201)->isUnlock()) << "AppearCondition 1, UnlockGold 0";
    EXPECT_FALSE(washers.GetItem(202)->isUnlock()) << "AppearCondition 1 with a price reads the flag";
    EXPECT_TRUE(washers.CanUnlock(202));
    EXPECT_FALSE(washers.CanUnlock(203));
    // 201 cannot be bought because it is already open, and 999 because the table has no such row.
    EXPECT_FALSE(washers.CanUnlock(201));
    EXPECT_FALSE(washers.CanUnlock(999));

    // Setting the flag stores it under the washer's ID and moves the unlock stage to 202, after
    // which 203 can be bought.
    washers.GetItem(202)->SetIsUnlock(true);
    EXPECT_EQ(Engine().Prefs().GetString("202_unlockBool"), "True");
    EXPECT_EQ(GameData::UnlockStage(), 202);
    EXPECT_TRUE(washers.CanUnlock(203));
    washers.GetItem(203)->SetIsUnlock(false);
    EXPECT_EQ(GameData::UnlockStage(), 202) << "writing false leaves the stage";
}

// Drawer 1 is open from the start, so drawer 3 waits only for washer 202, and drawer 4 names a
// washer the table lacks. The washer table is therefore loaded along with the drawers.
TEST_F(Stores, DrawersNeedTheirWasherAndTheDrawerBefore) {
    UseTable("WasherData", kWashers);
    UseTable("CabinetData",
             "cap\nDrawerID,Type,Name,UnlockCondition,Precondition,UnlockGold,SellingRatio\n"
             "1,disc,d,0,0,0,1\n3,bowl,b,202,1,100,1.5\n4,cup,c,999,1,100,1\n");
    ASSERT_TRUE(WasherData::Instance().Init().IsOk());
    ASSERT_TRUE(CabinetData::Instance().Init().IsOk());
    const CabinetData& cabinet = CabinetData::Instance();
    // DrawersDic is keyed by the Type column, GetItem by DrawerID.
    EXPECT_EQ(cabinet.DrawersDic.at("bowl")->DrawerID, 3);
    EXPECT_TRUE(cabinet.GetItem(1)->isUnlock());
    EXPECT_FALSE(cabinet.CanUnlock(3));
    WasherData::Instance().GetItem(202)->SetIsUnlock(true);
    EXPECT_TRUE(cabinet.CanUnlock(3));
    cabinet.GetItem(3)->SetIsUnlock(true);
    EXPECT_EQ(Engine().Prefs().GetString("Cabinet_3_isUnlockBool"), "True");
    EXPECT_FALSE(cabinet.CanUnlock(4)) << "a washer that does not exist";
}

// UnlockType 0 goes to AppearBasket, 1 to HideBasket and 9 to ConditionalRelease. A stored flag
// overrides type 1, which is why basket 4 appears beside 1 and 2.
TEST_F(Stores, BasketsSortIntoTheirListsByTheStoredAppearFlag) {
    UseTable("BasketData",
             "cap\nBasketNum,UnlockGold,UnlockType,Describe\n1,0,0,\n2,0,0,\n3,100,1,\n4,200,1,\n5,300,1,\n6,"
             "0,9,\n");
    // Has to be written before Init, which is when the rows are sorted into the lists.
    GameDataManager::SetBool("4_Appear", true);  // released in an earlier run
    ASSERT_TRUE(BasketData::Instance().Init().IsOk());
    BasketData& baskets = BasketData::Instance();
    auto nums = [](const std::vector<const BasketDataItem*>& list) {
        std::vector<int> out;
        for (const auto* row : list)
            out.push_back(row->BasketNum);
        return out;
    };
    EXPECT_EQ(nums(baskets.AppearBasket), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(nums(baskets.HideBasket), (std::vector<int>{3, 5}));
    EXPECT_EQ(nums(baskets.ConditionalRelease), (std::vector<int>{6}));

    // Each call moves the first hidden basket to the end of AppearBasket and stores its flag: 3,
    // then 5. The third call finds none, logs an error and returns null.
    EXPECT_EQ(baskets.BasketAppear()->BasketNum, 3);
    EXPECT_EQ(baskets.BasketAppear()->BasketNum, 5);
    EXPECT_EQ(nums(baskets.AppearBasket), (std::vector<int>{1, 2, 4, 3, 5}));
    EXPECT_EQ(Engine().Prefs().GetString("5_AppearBool"), "True");
    EXPECT_EQ(baskets.BasketAppear(), nullptr);
    EXPECT_TRUE(Engine().LogLines().ContainsError("no hidden basket"));
}

TEST(ProbabilityDraw, RunningSumPicksThePosition) {
    // Counts how many of the draws 1 to 99 fall on each position.
    auto positions = [](std::vector<float> weights) {
        std::vector<int> count(weights.size(), 0);
        for (int a = 1; a <= 99; ++a)
            ++count[ProbabilityData::IndexForDraw(weights, a)];
        return count;
    };
    // A draw takes the first position whose running sum is above it. The sums are 50, 80 and 100,
    // so 1 to 49 give position 0, 50 to 79 position 1 and 80 to 99 position 2.
    EXPECT_EQ(positions({50, 30, 20}), (std::vector<int>{49, 30, 20}));
    // The sums end at 20, so the 80 draws from 20 to 99 are above every sum and fall back to
    // position 0, on top of its own 1 to 9.
    EXPECT_EQ(positions({10, 10}), (std::vector<int>{9 + 80, 10}));
    EXPECT_EQ(ProbabilityData::IndexForDraw({50, 30, 20}, 49), 0);
    EXPECT_EQ(ProbabilityData::IndexForDraw({50, 30, 20}, 50), 1);
    EXPECT_EQ(ProbabilityData::IndexForDraw({50, 30, 20}, 80), 2);
}

TEST_F(Stores, TheDrawSkipsKindsWhoseWashersAreAllBusyAndCannotHang) {
    UseTable("TablewareData", "cap\nName,DirtyID,WashType\nplate,101,1\nfork,103,2\npan,110,3\n");
    // The weights stand in order of WashType: in stage 502, position 1 is the fork's kind and
    // position 2 the pan's, at 50 each.
    UseTable("ProbabilityData", "cap\nUnlockStage,ProbabilityTable\n501,0|100\n502,0|50|50\n503,1|99\n");
    ASSERT_TRUE(TablewareData::Instance().Init().IsOk());
    ASSERT_TRUE(ProbabilityData::Instance().Init().IsOk());
    const TablewareData& tableware = TablewareData::Instance();

    // Only the purple kind can be drawn and no purple washer is unlocked: bounded, then the fallback.
    EXPECT_EQ(tableware.GetItemRandom()->DirtyID, 101);
    const engine::LogLine* fallback =
        Engine().LogLines().FindError("No kind could be drawn for UnlockStage 501");
    ASSERT_NE(fallback, nullptr);
    const std::string where = engine::log::Where(fallback->where);
    // Finding the text at position 0 is a starts-with test: the log line has to name the source
    // file that reported it.
    EXPECT_EQ(where.rfind("tables/tableware_data.cpp:", 0), 0u) << where;

    // With one purple washer unlocked and no basket in play, the kind can be drawn and the fork
    // comes out.
    GameData::SetUnlockPupWasherNum(1);
    EXPECT_EQ(tableware.GetItemRandom()->DirtyID, 103);
    GameData::SetUnlockStage(502);
    GameData::SetUnlockGrayWasherNum(1);
    // Repeated because the draw is random: a fork left in by mistake would turn up in about half
    // the draws, so 20 pans in a row are hardly luck.
    for (int i = 0; i < 20; ++i)  // one purple basket in play: the one purple washer is spoken for
        EXPECT_EQ(tableware.GetItemRandom(1, 0)->DirtyID, 110);

    GameData::SetUnlockStage(503);  // a weight of 1 at position 0 is never above a draw: always purple
    GameData::SetUnlockPupWasherNum(0);
    // The purple kind has no washer again, so every call ends in the fallback, the plate.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(tableware.GetItemRandom()->DirtyID, 101);
}

TEST_F(Stores, GuideRowsTakeTheirTarget) {
    UseTable("GuideData",
             "cap\nguideID,guideText,textOffset,isShowBG,nextID\n101,hello,1|2|3,0,102\n102,,,1,0\n");
    ASSERT_TRUE(GuideData::Instance().Init().IsOk());
    GuideData& guides = GuideData::Instance();
    engine::GameObject* target = World().CreateObject("Button");
    // The target and the flag are written into the store's own row, not into a copy, so a later
    // GetItem(101) sees them too.
    GuideInfo* row = guides.GetGuideInfo(101, target, true);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->trans.Get(), target);
    EXPECT_FALSE(row->noUI);
    EXPECT_EQ(guides.GetItem(101), row) << "the store's own row";
    EXPECT_EQ(row->TextOffset(), glm::vec3(1, 2, 3));
    EXPECT_EQ(guides.GetGuideInfo(999, target, false), nullptr);
    // The cell reads the other way round: 0 answers true and 1 answers false.
    EXPECT_TRUE(guides.GetIsShowBG(101));
    EXPECT_FALSE(guides.GetIsShowBG(102));
    EXPECT_EQ(guides.GetNextID(101), 0);
    EXPECT_EQ(guides.GetEvent(101), "");
}

}  // namespace
