// Each change a player makes reaches the preference store as one transaction, and when it touches the
// cabinet, the store's copy of the save and the file agree once it is over: nothing in between is ever
// written. Every change is made by a finger on the shipped scene.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/world.h"
#include "play/basket_item.h"
#include "play/play_state.h"
#include "state/cabinet_waiting.h"
#include "state/configer_manager.h"
#include "state/game_data.h"
#include "state/nrbf_string.h"
#include "stations/dishwasher_item.h"
#include "stations/disin_machine.h"
#include "stations/disinfection_item.h"
#include "stations/sterilizer_item.h"
#include "stations/washer_machine.h"
#include "support/game_harness.h"
#include "support/shipped_scene_fixture.h"
#include "ui/ui_settings.h"
#include "ui/window_manager.h"

namespace {

const std::string kPanel = "RFramework/UGUI/UIRoot/MainWindow/Panel/";
const std::string kDrawers = "CabinetStation/Cabinet/Drawers/";

// Sums the pieces and not the baskets, so the result does not depend on how a rail is split up:
// baskets of 6 and 2 give 8.
int Pieces(const std::vector<basket>& rail) {
    int pieces = 0;
    for (const basket& b : rail)
        pieces += b.num;
    return pieces;
}

// The helpers bring a booted scene to a given view or station through taps alone, so everything
// they cause goes through the same path as a player's finger. They belong in a case's setup,
// because their own commits would spoil the count of the change under test.
class PlayStepsTest : public testing_support::ShippedSceneFixture {
protected:
    static std::string PathOf(const engine::Component& c) { return c.GetGameObject()->Path(); }

    // Past the tutorials, so that no guide covers what the finger presses.
    static std::vector<Pref> Player(int level, bool cabinetOpen, std::vector<Pref> more = {}) {
        std::vector<Pref> prefs = {{"GameLevel", "int", std::to_string(level)},
                                   {"GuideFinishBool", "string", "True"},
                                   {"NulockCabinetBool", "string", cabinetOpen ? "True" : "False"},
                                   {"IsUnlockCabinetBool", "string", "True"},
                                   {"CabinetGuideFinishBool", "string", "True"}};
        prefs.insert(prefs.end(), more.begin(), more.end());
        return prefs;
    }

    // Read in binary so that the bytes can be compared exactly. A file that cannot be opened gives
    // an empty string.
    std::string SavedBytes() const {
        std::ifstream in(ConfigerManager::SaveFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    PlayerData SavedFile() const {
        PlayerData data;
        // Decode returns an error text, which is empty on success. The check is non-fatal because
        // a fatal one cannot be used in a function that returns a value, so after a failure the
        // caller still gets data.
        EXPECT_EQ(ConfigerManager::Decode(SavedBytes(), data), "");
        return data;
    }

    void ToDisinfection() {
        ASSERT_TRUE(Driver().Tap(kPanel + "DisinRightBtn")) << Driver().LastError();
        Run(2.5f);
    }
    void ToCabinet() {
        // The cabinet is reached by way of the disinfection view. The 2.5 s run in there comes
        // before the next button is pressed.
        ToDisinfection();
        ASSERT_TRUE(Driver().Tap(kPanel + "CabinetBtn")) << Driver().LastError();
        Run(2.5f);
    }
    // Washes the first basket and leaves its first piece disinfected in the first port, ready to collect.
    SterilizerItem* PieceReadyInAPort() {
        PlayState& play = testing_support::ThePlay();
        DishwasherItem& washer = *WasherMachine::Instance()->Washers.at(0);
        EXPECT_TRUE(play.m_WashSelectBasket()) << "the wash view selects the first basket";
        // The tap relies on the basket selected in the wash view, which is why the selection is
        // checked first.
        EXPECT_TRUE(Driver().Tap(PathOf(washer))) << Driver().LastError();
        // Waits for the wash to end, at most 1800 frames or 30 s, so a washer that never finishes
        // cannot hang the test.
        for (int i = 0; i < 60 * 30 && !washer.m_AfterUse; ++i)
            Driver().Frames(1);
        // This second tap clears the finished wash, and only then does the disinfection view have
        // a piece for the port.
        EXPECT_TRUE(Driver().Tap(PathOf(washer)));
        ToDisinfection();
        SterilizerItem* port = play.SterilizerDic().at(1).at(0).Get();
        EXPECT_TRUE(Driver().Tap(PathOf(*port))) << Driver().LastError();
        for (int i = 0; i < 60 * 30 && !port->m_AfterUse; ++i)
            Driver().Frames(1);
        EXPECT_TRUE(port->m_AfterUse);
        return port;
    }
};

TEST_F(PlayStepsTest, EachChangeIsOneTransactionWithTheCabinetsCopy) {
    PlayerData tenCups;  // the cup drawer (drawer 5) full
    // Drawers count from 1 and the list from 0, so drawer 5 is entry 4 and the four entries before
    // it stay empty.
    tenCups.Cabint.resize(5);
    tenCups.Cabint[4].TablewareID.assign(10, 109);
    tenCups.Cabint[4].WareType.assign(10, 0);

    // A full cabinet rail whose one cup basket holds its last piece, and eight plates waiting for room.
    PlayerData fullRail;
    // The fields are id, number of pieces and ware type. All slots but one hold six plates; the
    // last slot holds the single cup, so filing that cup is what frees a slot.
    fullRail.CabintBasket.assign(PlayState::kCabinetRailSlots - 1, basket{101, 6, 0});
    fullRail.CabintBasket.push_back(basket{109, 1, 0});

    struct Case {
        const char* name;
        std::vector<Pref> prefs;
        PlayerData saved;
        std::function<void()> setUp;   // brings the scene to the moment before the change
        std::function<void()> change;  // the one press (or hold) that makes it
        std::function<void()> check;   // what the change did
        bool cabinet;                  // it changes the cabinet: the file follows the store's copy
    };
    // Shared by reference among the lambdas: setUp stores the port and change presses it. Each
    // case boots its own scene, so a case that uses the port must fetch it anew.
    SterilizerItem* port = nullptr;
    const std::string cupDrawer = kDrawers + "Drawer5";
    const Case cases[] = {
        {"a collection",
         Player(2, true),
         {},
         [&] { port = PieceReadyInAPort(); },
         [&] { ASSERT_TRUE(Driver().Tap(PathOf(*port))) << Driver().LastError(); },
         [&] { EXPECT_EQ(Pieces(SavedFile().CabintBasket), 1) << "the piece joined the cabinet rail"; },
         true},
        // The piece completes level 5: the level, its gold-free event (the cabinet opens with its 36 plates)
        // and the collected piece are one step.
        {"a level-up that opens the cabinet",
         Player(5, false, {{"LevelProgress", "float", "69"}}),
         {},
         [&] { port = PieceReadyInAPort(); },
         [&] { ASSERT_TRUE(Driver().Tap(PathOf(*port))) << Driver().LastError(); },
         [&] {
             // Progress starts at 69 and the one collected piece completes the level.
             EXPECT_EQ(GameData::GameLevel(), 6);
             EXPECT_TRUE(GameData::UnlockCabinet());
             EXPECT_EQ(Pieces(SavedFile().CabintBasket), 37) << "36 opening plates and the collected piece";
         },
         true},
        // The main window's level shortcut (a build with cheats): its progress and the level-up are one step.
        {"the level shortcut opening the cabinet",
         Player(5, false),
         {},
         [&] {
             // The switch is set before the window is opened again, and a frame passes before the
             // button is pressed.
             UiSettings::Instance().cheats = true;
             WindowManager::Instance().OpenWindow("MainWindow", true, false);
             Driver().Frames(1);
         },
         [&] { ASSERT_TRUE(Driver().Tap(kPanel + "LevelBtn")) << Driver().LastError(); },
         [&] {
             // Nothing is collected here, so the rail holds just the 36 opening plates, against 37
             // in the case before.
             EXPECT_EQ(GameData::GameLevel(), 6);
             EXPECT_TRUE(GameData::UnlockCabinet());
             EXPECT_EQ(Pieces(SavedFile().CabintBasket), 36);
         },
         true},
        {"a level-up with its gold award",
         Player(1, false, {{"LevelProgress", "float", "5"}}),
         {},
         [&] { port = PieceReadyInAPort(); },
         [&] { ASSERT_TRUE(Driver().Tap(PathOf(*port))) << Driver().LastError(); },
         [&] {
             // The progress of 5 plus one piece reaches the 6 that level 1 needs.
             EXPECT_EQ(GameData::GameLevel(), 2);
             EXPECT_GE(GameData::GoldNum(), 1000);
         },
         false},
        {"a filing", Player(6, true, {{"Cabinet_5_isUnlockBool", "string", "True"}}),
         [] {
             // Called on the spot while the table is built, so the case stores a finished
             // PlayerData and not a function.
             PlayerData d;
             d.CabintBasket.push_back(basket{109, 6, 0});
             return d;
         }(),
         [&] {
             // Opening the drawer belongs to the setup, so whatever it commits is not counted as
             // part of the filing.
             ToCabinet();
             ASSERT_TRUE(Driver().Tap(cupDrawer)) << Driver().LastError();
             Run(1.0f);
         },
         [&] {
             ASSERT_TRUE(Driver().Tap(cupDrawer + "/Tray/Slots/Slot3/m_collider")) << Driver().LastError();
         },
         [&] {
             const PlayerData file = SavedFile();
             // One cup leaves the basket of six and one turns up in drawer 5, so no piece is lost
             // or doubled.
             EXPECT_EQ(Pieces(file.CabintBasket), 5);
             ASSERT_GT(file.Cabint.size(), 4u);
             const std::vector<int>& cups = file.Cabint[4].TablewareID;
             EXPECT_EQ(std::count(cups.begin(), cups.end(), 109), 1);
         },
         true},
        // The filing empties the cup basket: the plates waiting take its slot in the same step.
        {"waiting pieces joining the rail",
         Player(6, true,
                {{"Cabinet_5_isUnlockBool", "string", "True"}, {"CabinetWaiting", "string", "101:0:8"}}),
         fullRail,
         [&] {
             ToCabinet();
             ASSERT_TRUE(Driver().Tap(cupDrawer)) << Driver().LastError();
             Run(1.0f);
         },
         [&] {
             ASSERT_TRUE(Driver().Tap(cupDrawer + "/Tray/Slots/Slot3/m_collider")) << Driver().LastError();
         },
         [&] {
             const PlayerData file = SavedFile();
             EXPECT_EQ(file.CabintBasket.size(), PlayState::kCabinetRailSlots);
             // The rail had 99 x 6 + 1 pieces. The cup leaves, its slot takes six plates, and the
             // other two keep waiting: "101:0:8" becomes "101:0:2".
             EXPECT_EQ(Pieces(file.CabintBasket), 99 * 6 + 6) << "six of the eight plates took the free slot";
             EXPECT_EQ(GameData::CabinetWaiting(), "101:0:2");
         },
         true},
        {"a sale",
         Player(6, true, {{"Cabinet_5_isUnlockBool", "string", "True"}, {"GoldNum", "int", "1000"}}), tenCups,
         [&] { ToCabinet(); },
         [&] { ASSERT_TRUE(Driver().Tap(cupDrawer + "/SellBtn")) << Driver().LastError(); },
         [&] {
             EXPECT_EQ(GameData::GoldNum(), 1000 + 320);
             const PlayerData file = SavedFile();
             // An emptied drawer may be saved in two ways: the list ends before entry 4, or that
             // entry has no ids. Testing the size first keeps the index in range.
             EXPECT_TRUE(file.Cabint.size() <= 4 || file.Cabint[4].TablewareID.empty());
         },
         true},
        {"a dishwasher bought",
         Player(2, false, {{"GoldNum", "int", "5000"}}),
         {},
         [&] { Run(0.5f); },
         [&] { ASSERT_TRUE(Driver().Hold("WashArea/Washers/Washer2", 2.1f)) << Driver().LastError(); },
         [&] {
             EXPECT_EQ(GameData::UnlockWasherNum(), 2);
             EXPECT_LT(GameData::GoldNum(), 5000);
         },
         false},
        {"a basket bought",
         Player(2, false,
                {{"GoldNum", "int", "5000"}, {"BasketNum", "int", "3"}, {"3_AppearBool", "string", "True"}}),
         {},
         [&] { Run(0.5f); },
         [&] {
             // The preferences put a third basket on the rail, at index 2, and it must still be
             // locked for the hold to count as a purchase.
             const BasketItem& locked = *testing_support::ThePlay().WashBasket().at(2);
             ASSERT_TRUE(locked.m_Islock);
             ASSERT_TRUE(Driver().Hold(PathOf(locked), 2.1f)) << Driver().LastError();
         },
         [&] {
             EXPECT_EQ(GameData::GoldNum(), 5000 - 100) << "basket 3's price";
             EXPECT_EQ(GameData::UnlockBasketNum(), 2) << "one bought besides the first";
         },
         false},
        {"a disinfection machine bought",
         Player(2, false, {{"GoldNum", "int", "50000"}}),
         {},
         [&] { ToDisinfection(); },
         [&] {
             engine::GameObject* area = World().FindByPath("DisinStation/DisinMachine");
             ASSERT_NE(area, nullptr);
             const DisinfectionItem& second = *area->GetComponent<DisinMachine>()->DisinMachines.at(1);
             ASSERT_TRUE(second.m_Islock);
             // The finger holds the machine's lock object, not the machine itself.
             ASSERT_TRUE(Driver().Hold(second.m_Lock->Path(), 2.2f)) << Driver().LastError();
         },
         [&] { EXPECT_LT(GameData::GoldNum(), 50000); },
         false},
        {"a drawer bought",
         Player(6, true, {{"GoldNum", "int", "5000"}}),
         {},
         [&] { ToCabinet(); },
         [&] { ASSERT_TRUE(Driver().Hold(kDrawers + "Drawer2", 2.2f)) << Driver().LastError(); },
         [&] { EXPECT_EQ(GameData::GoldNum(), 5000 - 300) << "the square plate drawer's price"; },
         false},
        {"a washer repaired",
         Player(4, false, {{"GoldNum", "int", "5000"}}),
         {},
         [&] {
             Run(0.5f);
             // The draw is called directly, which spares the wait for the 120 s breakdown timer.
             ASSERT_TRUE(testing_support::ThePlay().SetMalfunction()) << "the breakdown timer's draw";
             // The breakdown shows (with its first-time tip, which the store remembers) before the repair.
             Run(0.1f);
         },
         [&] {
             // One draw breaks one washer, so the loop taps once; a second repair would be a
             // second change.
             for (const auto& washer : testing_support::ThePlay().WasherItems())
                 if (washer->OnMalfunction) {
                     ASSERT_TRUE(Driver().Tap(PathOf(*washer))) << Driver().LastError();
                 }
         },
         [&] {
             EXPECT_TRUE(testing_support::ThePlay().NoMalfunction());
             EXPECT_LT(GameData::GoldNum(), 5000);
         },
         false},
    };
    int install = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dataDir = m_dir.Path() / ("player" + std::to_string(++install));
        // An output stream does not create missing folders, so this one must exist before the save
        // is written.
        std::filesystem::create_directories(m_dataDir / "game_SaveGame");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the game boots and reads it.
        std::ofstream(m_dataDir / "game_SaveGame" / "Inventory.txt", std::ios::binary)
            << ConfigerManager::Encode(c.saved);
        Boot(c.prefs);
        Run(0.5f);
        c.setUp();
        // A fatal assertion inside a lambda leaves only that lambda. Without this check the case
        // would go on from a half-prepared scene; the return ends the test and skips the remaining
        // cases.
        if (HasFatalFailure()) return;
        // Both this and the commit count are taken after the setup, so its writes stay out of the
        // comparison.
        const std::string fileBefore = SavedBytes();
        const engine::PreferenceStore& prefs = Engine().Prefs();
        const int before = prefs.Commits();
        c.change();
        if (HasFatalFailure()) return;
        // Zero would mean that the change was not stored, and two that a state in between was
        // written, which a crash at that moment would leave behind.
        EXPECT_EQ(prefs.Commits() - before, 1) << "one transaction for the whole change";
        EXPECT_TRUE(prefs.Persisted());
        c.check();
        if (c.cabinet) {
            EXPECT_NE(SavedBytes(), fileBefore) << "the file follows the change";
            // The store keeps its copy as a string without the file's wrapping, so it is encoded
            // before the byte comparison.
            EXPECT_EQ(NrbfString::Encode(prefs.GetString(ConfigerManager::kCopyKey)), SavedBytes())
                << "the store's copy, written in the same transaction, is what the file holds";
        }
        // This has to follow the checks: quitting writes the cabinet too and could hide a write
        // that the change itself had missed.
        Shutdown();
    }
}

}  // namespace
