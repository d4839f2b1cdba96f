// The driver presses only what a finger could: on the shipped scene, a press on an object that is off the
// screen, beside the scene's view on a wide screen, under a window or not shown is a script error naming
// the object, and a visible one still lands.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "play/play_state.h"
#include "support/game_harness.h"
#include "tables/tableware_data.h"

namespace {

const std::string kMainPanel = "RFramework/UGUI/UIRoot/MainWindow/Panel/";
// The cutlery drawer, locked at this level, and a knife waiting on the cabinet rail that it would take.
const std::string kLockedDrawerSlot = "CabinetStation/Cabinet/Drawers/Drawer6/Tray/Slots/Slot1/m_collider";
constexpr int kKnife = 103;
const std::string kChooseTheKnife = "key 3\nwait 2.5\n";  // the cabinet view selects the rail's first piece

class PressReach : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootPastTheTutorials();
    }

    // A fresh install past every tutorial with the cabinet open: no guide stands between finger and scene.
    void BootPastTheTutorials() {
        m_dataDir = m_dir.Path() / ("data" + std::to_string(++m_boots));
        Boot({{"GuideFinishBool", "string", "True"},
              {"NulockCabinetBool", "string", "True"},
              {"IsUnlockCabinetBool", "string", "True"},
              {"CabinetGuideFinishBool", "string", "True"},
              {"GameLevel", "int", "6"}});
        testing_support::ThePlay().SetBasketToCabinet(TablewareData::Instance().GetItem(kKnife),
                                                      TablewareType::Normal);
    }

    // Runs the script as `--script` would; keeps what it printed on stderr.
    int Run(const std::string& script) {
        testing::internal::CaptureStderr();
        const int status = Driver().RunText(script, "script");
        m_stderr = testing::internal::GetCapturedStderr();
        return status;
    }

    nlohmann::json Dump() const { return nlohmann::json::parse(m_driver->DumpJson()); }

    std::string m_stderr;
    int m_boots = 0;
};

TEST_F(PressReach, APressNoFingerCanMakeIsAScriptErrorNamingTheObject) {
    struct Case {
        const char* what;
        std::string script;
        std::string error;  // stderr holds this line
    };
    const Case cases[] = {
        {"a locked drawer's slot seen from the disinfection view, the knife chosen in the cabinet view",
         kChooseTheKnife + "key 2\nwait 2.5\ntap " + kLockedDrawerSlot,
         "script:5: '" + kLockedDrawerSlot + "' is off the screen: its screen point ("},
        {"a dishwasher under the settings window",
         "tap " + kMainPanel + "SettingBtn\nwait 0.5\ndown WashArea/Washers/Washer1",
         "script:3: 'WashArea/Washers/Washer1' is behind the interface: a finger at its screen point ("},
        {"a main-window button under the settings window",
         "tap " + kMainPanel + "SettingBtn\nwait 0.5\nhold " + kMainPanel + "DisinRightBtn 1",
         "script:3: '" + kMainPanel + "DisinRightBtn' is behind the interface"},
        {"the left arrow, hidden while the disinfection area shows its first machines",
         "key 2\nwait 2.5\ntap DisinStation/leftBtn",
         "script:3: 'DisinStation/leftBtn' is not shown (inactive)"},
        {"a slide that ends on a slot off the screen",
         kChooseTheKnife + "key 2\nwait 2.5\nslide DisinStation/DisinMachine/Machine1/Port1 " +
             kLockedDrawerSlot,
         "script:5: '" + kLockedDrawerSlot + "' is off the screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BootPastTheTutorials();
        const nlohmann::json before = Dump();
        EXPECT_EQ(Run(c.script), 3);
        EXPECT_NE(m_stderr.find(c.error), std::string::npos) << m_stderr;
        // Nothing was pressed: a slide that cannot finish does not start either.
        const nlohmann::json after = Dump();
        for (size_t d = 0; d < after["drawers"].size(); ++d)
            EXPECT_EQ(after["drawers"][d]["filled"], before["drawers"][d]["filled"]) << "drawer " << d + 1;
        EXPECT_EQ(after["rails"]["cabinet"].size(), 1u) << "the knife stays on the rail";
    }
}

TEST_F(PressReach, AVisibleObjectIsStillPressed) {
    ASSERT_EQ(Run("tap " + kMainPanel + "DisinRightBtn\nwait 2.5"), 0) << m_stderr;
    EXPECT_EQ(Dump()["view"], 2) << "the main window's arrow took the tap";

    ASSERT_EQ(Run("key 3\nwait 2.5\ntap CabinetStation/Cabinet/Drawers/Drawer1\nwait 1"), 0) << m_stderr;
    EXPECT_EQ(Dump()["open_drawer"], "CabinetStation/Cabinet/Drawers/Drawer1") << "the drawer took the tap";
}

TEST_F(PressReach, OnAWideScreenWhatStandsBesideTheSceneViewIsOutOfReach) {
    m_screenSize = {1280, 720};
    BootPastTheTutorials();
    const int gold = Dump()["prefs"]["GoldNum"];
    // The second room's machine stands where a wider view would show it, right of the 9:16 column.
    const std::string lock = "DisinStation/DisinMachine/Machine5/m_Lock";
    EXPECT_EQ(Run("key 2\nwait 2.5\nhold " + lock + " 2.2"), 3);
    EXPECT_NE(m_stderr.find("script:3: '" + lock + "' is outside the scene's view: its screen point ("),
              std::string::npos)
        << m_stderr;
    EXPECT_EQ(Dump()["prefs"]["GoldNum"], gold) << "nothing was bought";
    // The first room's port inside the column is pressed as ever.
    EXPECT_EQ(Run("tap DisinStation/DisinMachine/Machine1/Port1"), 0) << m_stderr;
}

TEST_F(PressReach, DownAtAPixelOutsideTheWindowIsRefused) {
    struct Case {
        float x, y;
    };
    for (const Case& c :
         {Case{-1.0f, 100.0f}, Case{100.0f, 2341.0f}, Case{1080.5f, 0.0f}, Case{-0.5f, -0.5f}}) {
        EXPECT_FALSE(Driver().DownAt({c.x, c.y})) << c.x << ", " << c.y;
        EXPECT_NE(Driver().LastError().find("lies outside the 1080x2340 window"), std::string::npos)
            << Driver().LastError();
    }
    for (glm::vec2 corner : {glm::vec2(0.0f, 0.0f), glm::vec2(1080.0f, 2340.0f)}) {
        EXPECT_TRUE(Driver().DownAt(corner)) << "a corner of the screen is on it: " << Driver().LastError();
        EXPECT_TRUE(Driver().Up());
    }
}

}  // namespace
