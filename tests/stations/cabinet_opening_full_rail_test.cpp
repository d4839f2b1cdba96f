// The level that opens the cabinet, on the shipped scene, when a save kept from an earlier game has
// already filled the cabinet rail: the three dozen plates the cabinet opens with are not lost. Those the
// rail has no room for wait, join the rail as the player files baskets into drawers, and still wait after
// a restart (the start-up's share of them is the second test).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "play/play_state.h"
#include "state/game_data.h"
#include "stations/cabinet_scene_fixture.h"
#include "tables/level_data.h"

namespace stations_test {
namespace {

class CabinetOpeningFullRailTest : public CabinetSceneFixture {
protected:
    nlohmann::json CabinetRail() { return Dump()["rails"]["cabinet"]; }
    std::string Waiting() { return Dump()["prefs"]["CabinetWaiting"].get<std::string>(); }
    int PlateBaskets() {
        int n = 0;
        for (const auto& b : CabinetRail())
            n += b["DirtyID"] == LevelData::kCabinetOpeningWare ? 1 : 0;
        return n;
    }
    // Taps on the cup drawer's slots from `first` up to `end`.
    void FileCups(int first, int end) {
        OpenDrawer(kCup);
        for (int slot = first; slot < end; ++slot)
            ASSERT_TRUE(Driver().Tap(SlotPath(kCup, slot))) << Driver().LastError();
        CloseDrawer();
    }
};

TEST_F(CabinetOpeningFullRailTest, PlatesTheFullRailCannotTakeWaitAndJoinItAsBasketsLeave) {
    const std::vector<basket> rail(PlayState::kCabinetRailSlots, basket{109, 6, 0});
    StartGame(Inventory({}, rail), {{"NulockCabinetBool", "string", "False"}, {"GameLevel", "int", "5"}});
    if (HasFatalFailure()) return;
    ASSERT_FALSE(GameData::UnlockCabinet());
    ASSERT_EQ(CabinetRail().size(), 100u);
    ShowShortcuts();
    Engine().LogLines().Clear();

    ASSERT_TRUE(Driver().Tap(PartOf("MainWindow", "LevelBtn"))) << Driver().LastError();
    ASSERT_EQ(GameData::GameLevel(), 6);
    ASSERT_TRUE(GameData::UnlockCabinet()) << "leaving level 5 opens the cabinet";
    EXPECT_EQ(CabinetRail().size(), 100u);
    EXPECT_EQ(RailPieces(), 600) << "the saved cups are all still there";
    EXPECT_EQ(Waiting(), "101:0:36") << "and every plate the rail has no room for waits";
    EXPECT_EQ(ReadSave().CabintBasket.size(), 100u) << "the save file holds the rail as it is";
    EXPECT_TRUE(Engine().LogLines().Contains("36 of piece 101 wait for room"));
    EXPECT_EQ(Engine().LogLines().Errors(), std::vector<std::string>{});

    // Room, made as a player makes it: the first basket of cups filed into the cup drawer.
    ASSERT_TRUE(Driver().Tap(PartOf("AwardWindow", "CloseBtn"))) << Driver().LastError();
    ASSERT_TRUE(Driver().Tap(MainButton("m_DisinRightBtn"))) << Driver().LastError();
    Run(2.5f);
    ASSERT_TRUE(Driver().Tap(MainButton("m_CabinetBtn"))) << Driver().LastError();
    Run(2.5f);
    FileCups(0, 6);
    if (HasFatalFailure()) return;
    EXPECT_EQ(CabinetRail().size(), 100u) << "the freed slot went to the waiting plates at once";
    EXPECT_EQ(PlateBaskets(), 1);
    EXPECT_EQ(CabinetRail()[99]["count"], 6) << "a full basket of them";
    EXPECT_FLOAT_EQ(CabinetRail()[99]["x"].get<float>(), 99 * GameData::BasketSpace) << "in the last slot";
    EXPECT_EQ(Waiting(), "101:0:30");
    EXPECT_EQ(ReadSave().CabintBasket.back().wareID, LevelData::kCabinetOpeningWare) << "and it is saved";
    EXPECT_EQ(Engine().LogLines().Errors(), std::vector<std::string>{});

    RestartAtCabinet();
    if (HasFatalFailure()) return;
    EXPECT_EQ(CabinetRail().size(), 100u);
    EXPECT_EQ(PlateBaskets(), 1);
    EXPECT_EQ(Waiting(), "101:0:30") << "the rest still wait after a restart";
    EXPECT_EQ(RailPieces() + 30 + DrawerDump(kCup)["filled"].get<int>(), 600 + 36) << "no piece lost";
}

TEST_F(CabinetOpeningFullRailTest, WaitingPiecesTakeTheRoomARestoredRailLeavesAtStart) {
    // Two slots free: the waiting plates fill two baskets; the rest, and the gold cup behind them, wait.
    // A damaged entry is named and costs only itself.
    const std::vector<basket> rail(PlayState::kCabinetRailSlots - 2, basket{109, 6, 0});
    StartGame(Inventory({}, rail), {{"CabinetWaiting", "string", "101:0:30|oops|109:1:1"}});
    if (HasFatalFailure()) return;
    EXPECT_EQ(CabinetRail().size(), 100u);
    EXPECT_EQ(PlateBaskets(), 2);
    EXPECT_EQ(Waiting(), "101:0:18|109:1:1");
    EXPECT_EQ(ReadSave().CabintBasket.size(), 100u);
    const std::vector<std::string> errors = Engine().LogLines().Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"oops\""), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace stations_test
