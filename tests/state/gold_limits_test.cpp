// Gold stays within what the store holds: every way of earning it stops at the largest 32-bit value, and
// paying never takes it below zero. Each source is reached by a finger on the real play scene.
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "platform/graphic.h"
#include "play/basket_item.h"
#include "play/camera_manager.h"
#include "play/play_state.h"
#include "state/configer_manager.h"
#include "state/game_data.h"
#include "stations/dishwasher_item.h"
#include "stations/sterilizer_item.h"
#include "stations/washer_machine.h"
#include "support/game_harness.h"
#include "tables/washer_item.h"
#include "ui/main_window.h"
#include "ui/ui_settings.h"
#include "ui/window_manager.h"

namespace {

using testing_support::GameFixture;
// Checks that the gold balance is held between zero and the largest int, first through the played
// scene and then through GameData alone. In the scene test every case gets a fresh install with a
// prepared save, boots at a chosen balance, lets a finger trigger one source of gold or one
// purchase, and then compares both the stored balance and the text in the main window. The fixture
// supplies the prefs of a player past the tutorials and the longer finger sequences. The
// arithmetic test needs no scene, only an engine that keeps its prefs in memory.
constexpr int kMost = std::numeric_limits<int>::max();

class GoldLimitsTest : public GameFixture {
protected:
    // Sixty frames make a second, and adding 0.5 rounds to the nearest frame, so a product such as
    // 2.2 x 60 that lands just under 132 does not lose one.
    void Run(float seconds) { Driver().Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    static std::string PathOf(const engine::Component& c) { return c.GetGameObject()->Path(); }

    // Past the tutorials, so that no guide covers what the finger presses.
    std::vector<Pref> Player(int gold, int level) const {
        return {{"GoldNum", "int", std::to_string(gold)},    {"GameLevel", "int", std::to_string(level)},
                {"GuideFinishBool", "string", "True"},       {"NulockCabinetBool", "string", "True"},
                {"IsUnlockCabinetBool", "string", "True"},   {"CabinetGuideFinishBool", "string", "True"},
                {"Cabinet_1_isUnlockBool", "string", "True"}};
    }

    // The level and gold buttons, as a build with cheats shows them.
    void ShowShortcuts() {
        // The flag has to be on before the window is opened, and the window then gets one frame
        // before anything taps its buttons.
        UiSettings::Instance().cheats = true;
        WindowManager::Instance().OpenWindow("MainWindow", true, false);
        Driver().Frames(1);
    }
    std::string MainWindowPart(const std::string& name) {
        return "RFramework/UGUI/UIRoot/MainWindow/Panel/" + name;
    }

    // Washes the first basket and collects its first piece from a sterilizer port.
    void CollectOnePiece() {
        PlayState& items = testing_support::ThePlay();
        ASSERT_TRUE(items.m_WashSelectBasket()) << "the wash view selects the first basket";
        DishwasherItem& washer = *WasherMachine::Instance()->Washers.at(0);
        ASSERT_TRUE(Driver().Tap(PathOf(washer))) << Driver().LastError();
        // The wait adds up to 9.11 seconds, or 547 frames, after which the washer must report that
        // it is done.
        Run(0.51f + 1.5f + 7.0f + 0.1f);
        ASSERT_TRUE(washer.m_AfterUse);
        ASSERT_TRUE(Driver().Tap(PathOf(washer)));
        ASSERT_TRUE(Driver().Tap(MainWindowPart("DisinRightBtn")));
        Run(2.2f);
        SterilizerItem& port = *items.SterilizerDic().at(1).at(0);
        ASSERT_TRUE(Driver().Tap(PathOf(port))) << Driver().LastError();
        // Polls frame by frame for up to 30 seconds and stops as soon as the port is done; the
        // assertion after the loop catches a timeout.
        for (int i = 0; i < 60 * 30 && !port.m_AfterUse; ++i)
            Driver().Frames(1);
        ASSERT_TRUE(port.m_AfterUse);
        ASSERT_TRUE(Driver().Tap(PathOf(port)));
    }
};

TEST_F(GoldLimitsTest, EarningsStopAtTheTopAndPricesAtZero) {
    // Eight plates (one of gold) in the plate drawer: a sale of 120 gold.
    PlayerData fullDrawer;
    fullDrawer.Cabint.push_back({{101, 101, 101, 101, 101, 101, 101, 101}, {0, 0, 0, 0, 0, 0, 0, 1}});

    struct Case {
        const char* source;
        int gold, level;
        // ASSERT macros return from the function they stand in, so these callables must return
        // void. A failure inside one ends only that callable, and the balance is still checked
        // after it.
        std::function<void()> earn;
        int expected;
    };
    // Each earning case starts nearer to the top than its source pays, so a plain addition would
    // overflow: the drawer sale starts 10 below and pays 120, the level award starts 500 below and
    // pays 1000.
    const Case cases[] = {
        {"a drawer sale", kMost - 10, 6,
         [&] {
             ASSERT_TRUE(Driver().Tap(MainWindowPart("DisinRightBtn"))) << Driver().LastError();
             Run(2.2f);
             ASSERT_TRUE(Driver().Tap(MainWindowPart("CabinetBtn"))) << Driver().LastError();
             Run(2.2f);
             ASSERT_TRUE(Driver().Tap("CabinetStation/Cabinet/Drawers/Drawer1/SellBtn"))
                 << Driver().LastError();
         },
         kMost},
        {"a collected piece", kMost - 5, 2, [&] { CollectOnePiece(); }, kMost},
        {"the level award", kMost - 500, 1,
         [&] {
             ShowShortcuts();
             ASSERT_TRUE(Driver().Tap(MainWindowPart("LevelBtn"))) << Driver().LastError();
             ASSERT_EQ(GameData::GameLevel(), 2) << "leaving level 1 awards 1000 gold";
         },
         kMost},
        {"the gold shortcut", kMost - 100, 6,
         [&] {
             ShowShortcuts();
             ASSERT_TRUE(Driver().Tap(MainWindowPart("GoldBtn"))) << Driver().LastError();
         },
         kMost},
        {"the gold shortcut at the top", kMost, 6,
         [&] {
             ShowShortcuts();
             ASSERT_TRUE(Driver().Tap(MainWindowPart("GoldBtn"))) << Driver().LastError();
         },
         kMost},
        {"a washer bought with the last coin", 0, 6,
         [&] {
             DishwasherItem& second = *WasherMachine::Instance()->Washers.at(1);
             ASSERT_NE(second.m_ItemData, nullptr);
             // The price is known only once the scene is up, so this case boots with no gold and
             // is given the amount here, before the long press that buys.
             GameData::SetGoldNum(second.m_ItemData->UnlockGold);  // exactly its price
             ASSERT_TRUE(Driver().Hold("WashArea/Washers/Washer2", 2.1f)) << Driver().LastError();
             ASSERT_FALSE(WasherMachine::Instance()->Washers.at(1)->m_Islock) << "the purchase went through";
         },
         0},
    };
    int install = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Each case has a folder of its own, so nothing saved by one install reaches the next.
        m_dataDir = m_dir.Path() / ("player" + std::to_string(++install));
        std::filesystem::create_directories(m_dataDir / "game_SaveGame");
        // The unnamed stream is closed at the end of this statement, so the whole save is on disk
        // before Boot starts the game.
        std::ofstream(m_dataDir / "game_SaveGame" / "Inventory.txt", std::ios::binary)
            << ConfigerManager::Encode(fullDrawer);
        Boot(Player(c.gold, c.level));
        Run(2.2f);
        c.earn();
        EXPECT_EQ(GameData::GoldNum(), c.expected);
        MainWindow* w = WindowManager::Instance().FindWindow<MainWindow>("MainWindow");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_GoldTxt->text, MainWindow::GoldText(c.expected)) << "the window shows the balance";
        // The running game must be taken down before the next turn of the loop boots another.
        Shutdown();
    }
}

TEST(GoldArithmetic, ChangesStayBetweenZeroAndTheTop) {
    struct Case {
        int gold;
        int change;  // positive: earned; negative: a price paid
        int expected;
    };
    // Both limits are met exactly and overshot: kMost + kMost would overflow, 10 - 10 is exactly
    // zero, and 10 - 11 would fall below it.
    const Case cases[] = {
        {kMost - 1, 1, kMost}, {kMost, kMost, kMost}, {10, 5, 15},        {10, -10, 0},
        {10, -11, 0},          {0, -kMost, 0},        {kMost, -kMost, 0},
    };
    // The engine has to outlive the loop, since the balance is kept in its prefs.
    engine::EngineOptions options;
    options.prefsInMemory = true;
    engine::Engine engine(options);
    for (const Case& c : cases) {
        GameData::SetGoldNum(c.gold);
        // SpendGold takes a price as a positive number. The negation cannot overflow, because the
        // lowest change in the table is -kMost.
        if (c.change >= 0)
            GameData::AddGold(c.change);
        else
            GameData::SpendGold(-c.change);
        EXPECT_EQ(GameData::GoldNum(), c.expected) << c.gold << " " << c.change;
    }
}

}  // namespace
