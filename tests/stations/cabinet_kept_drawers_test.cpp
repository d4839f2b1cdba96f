// Drawer records the save holds while the cabinet is closed (or the drawer locked) are the player's: they
// go into their drawers as soon as the drawer can show them, and from then on the drawer alone is saved,
// so a sold drawer stays sold and a drawer that takes one more piece keeps the others.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "state/game_data.h"
#include "stations/cabinet_scene_fixture.h"

namespace stations_test {
namespace {

class CabinetKeptDrawersTest : public CabinetSceneFixture {
protected:
    std::vector<int> Saved(int drawer) {
        const PlayerData saved = ReadSave();
        return static_cast<size_t>(drawer) < saved.Cabint.size() ? saved.Cabint[drawer].TablewareID
                                                                 : std::vector<int>{};
    }
    void ToCabinetView() {
        ASSERT_TRUE(Driver().Tap(PartOf("AwardWindow", "CloseBtn"))) << Driver().LastError();
        ASSERT_TRUE(Driver().Tap(MainButton("m_DisinRightBtn"))) << Driver().LastError();
        Run(2.5f);
        ASSERT_TRUE(Driver().Tap(MainButton("m_CabinetBtn"))) << Driver().LastError();
        Run(2.5f);
    }
};

TEST_F(CabinetKeptDrawersTest, ASoldDrawerStaysSoldWhenTheCabinetOpensDuringTheRun) {
    // Eight plates in the plate drawer and three cups in the cup drawer, saved while the cabinet was closed
    // (a store that lost its flags reads so); a basket of cups waits on the rail.
    StartGame(Inventory({{0, std::vector<int>(8, 101)}, {kCup, {109, 109, 109}}}, {{109, 6, 0}}),
              {{"NulockCabinetBool", "string", "False"}, {"GameLevel", "int", "5"}});
    if (HasFatalFailure()) return;
    ASSERT_EQ(DrawerDump(0)["filled"], 0) << "a closed cabinet shows no drawer";
    ShowShortcuts();

    ASSERT_TRUE(Driver().Tap(PartOf("MainWindow", "LevelBtn"))) << Driver().LastError();
    ASSERT_TRUE(GameData::UnlockCabinet()) << "leaving level 5 opens the cabinet";
    EXPECT_EQ(DrawerDump(0)["filled"], 8) << "the kept plates are in their drawer";
    EXPECT_EQ(DrawerDump(kCup)["filled"], 3);
    EXPECT_TRUE(Engine().LogLines().Contains("Drawer1: 8 pieces kept in the save since start-up"));

    ToCabinetView();
    if (HasFatalFailure()) return;
    const int gold = GameData::GoldNum();
    const int paid = Sell(0);
    EXPECT_EQ(paid, static_cast<int>(1.2f * 80.0f)) << "eight plates at the plate drawer's ratio";
    OpenDrawer(kCup);
    ASSERT_TRUE(Driver().Tap(SlotPath(kCup, 3))) << Driver().LastError();
    CloseDrawer();
    EXPECT_EQ(DrawerDump(kCup)["filled"], 4);
    EXPECT_EQ(Saved(0), std::vector<int>{}) << "the sale reached the file";
    EXPECT_EQ(Saved(kCup), (std::vector<int>{109, 109, 109, 109}));

    RestartAtCabinet();
    if (HasFatalFailure()) return;
    EXPECT_EQ(DrawerDump(0)["filled"], 0) << "sold means gone";
    EXPECT_FALSE(DrawerDump(0)["sell_button"].get<bool>()) << "nothing to sell twice";
    EXPECT_EQ(DrawerDump(kCup)["filled"], 4) << "the kept cups and the one filed beside them";
    EXPECT_EQ(GameData::GoldNum(), gold + paid);
    EXPECT_EQ(Engine().LogLines().Errors(), std::vector<std::string>{});
}

TEST_F(CabinetKeptDrawersTest, ALockedDrawerShowsItsKeptPiecesOnceBought) {
    // The square-plate drawer's flag is lost, so it starts locked with two saved pieces; buying it with
    // the two-second press brings them in.
    StartAtCabinet(Inventory({{1, {102, 102}}}, {}), {{"GoldNum", "int", "5000"}});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Drawer(1).islock);
    ASSERT_EQ(DrawerDump(1)["filled"], 0);
    const std::string path = Drawer(1).GetGameObject()->Path();
    glm::vec2 point(0.0f);
    ASSERT_TRUE(Driver().ScreenPointOf(path, point)) << Driver().LastError();
    ASSERT_TRUE(Driver().DownAt(point));
    Run(2.2f);
    ASSERT_TRUE(Driver().Up());
    ASSERT_FALSE(Drawer(1).islock) << "bought";
    EXPECT_EQ(DrawerDump(1)["filled"], 2);

    Shutdown();
    EXPECT_EQ(Saved(1), (std::vector<int>{102, 102}));
}

}  // namespace
}  // namespace stations_test
