// The settings window: its toggles show and persist the sound and vibration switches.
#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "state/game_data.h"
#include "support/game_harness.h"
#include "ui/setting_window.h"
#include "ui/window_manager.h"
#include "ui_test_util.h"

namespace {

using SettingWindowTest = testing_support::GameFixture;

// Opens the settings and award windows in a booted scene and checks what they show against
// GameData. The toggle test taps a switch, reads the stored value at once and the drawn state
// after a short wait, then boots a second time to see that the choice was kept. The other tests
// follow the Escape key through opening and closing, and match the award window's icons to the
// level just completed. A boot replaces the scene, so windows are looked up again after it.
TEST_F(SettingWindowTest, TogglesShowAndPersistTheSwitches) {
    Boot();
    WindowManager::Instance().OpenWindow("SettingWindow", true, true);
    SettingWindow* w = WindowManager::Instance().FindWindow<SettingWindow>("SettingWindow");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->_soundToggle->IsOn());
    EXPECT_TRUE(w->_vibrateToggle->IsOn());

    // Each switch says its state in words and by its knob's side, not only by colour.
    auto knobX = [](const engine::Toggle* t) {
        return t->GetGameObject()->Find("Knob")->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
    };
    auto word = [](const engine::Toggle* t) {
        return t->GetGameObject()->Find("State")->GetComponent<engine::Text>()->text;
    };
    ASSERT_TRUE(Driver().Frames(1));
    EXPECT_EQ(word(w->_vibrateToggle.Get()), "ON");
    EXPECT_GT(knobX(w->_vibrateToggle.Get()), 0.0f);
    ui_test::Tap(Driver(), w->_vibrateToggle->GetGameObject());
    EXPECT_FALSE(GameData::Vibration());
    // Tapping one switch must leave the other as it was.
    EXPECT_TRUE(GameData::Sound());
    // Gives the knob time to reach its new side; the stored value was already right before this
    // wait.
    ASSERT_TRUE(Driver().Wait(0.3f));
    EXPECT_EQ(word(w->_vibrateToggle.Get()), "OFF");
    EXPECT_LT(knobX(w->_vibrateToggle.Get()), 0.0f);
    EXPECT_EQ(word(w->_soundToggle.Get()), "ON");
    ui_test::Tap(Driver(), w->_closeBtn->GetGameObject());
    EXPECT_FALSE(WindowManager::Instance().IsWindowOpen("SettingWindow"));

    // A new run of the program reads the stored choice.
    Boot();
    WindowManager::Instance().OpenWindow("SettingWindow", true, true);
    // The pointer from before the second boot must not be used any more.
    w = WindowManager::Instance().FindWindow<SettingWindow>("SettingWindow");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->_vibrateToggle->IsOn());
    EXPECT_TRUE(w->_soundToggle->IsOn());
    ui_test::Tap(Driver(), w->_soundToggle->GetGameObject());
    EXPECT_FALSE(GameData::Sound());
}

TEST_F(SettingWindowTest, EscapeOpensTheSettingsAndASecondEscapeClosesThem) {
    Boot();
    // Each press reverses the state, giving open, closed, open. Ending on open leaves a window
    // whose close button can be tapped next.
    for (bool open : {true, false, true}) {
        ASSERT_TRUE(Driver().Key("Escape"));
        EXPECT_EQ(WindowManager::Instance().IsWindowOpen("SettingWindow"), open);
    }
    // Closed by Escape or by its button, the window opens again as it did.
    ui_test::Tap(
        Driver(),
        WindowManager::Instance().FindWindow<SettingWindow>("SettingWindow")->_closeBtn->GetGameObject());
    // Must hold before the next key press, since Escape would otherwise close the window instead
    // of opening it.
    ASSERT_FALSE(WindowManager::Instance().IsWindowOpen("SettingWindow"));
    ASSERT_TRUE(Driver().Key("Escape"));
    EXPECT_TRUE(WindowManager::Instance().IsWindowOpen("SettingWindow"));
}

TEST_F(SettingWindowTest, AwardWindowShowsTheNewLevelAndTheEarnedIcons) {
    // The level is the one just reached, while the icons come from the row of the level before it.
    struct Case {
        int level;
        std::vector<std::string> icons;
    };
    // Level 5 is reached from level 4, whose row names two icons; level 2 from level 1 (one icon).
    for (const Case& c : {Case{2, {"GoldAward"}}, Case{5, {"WasherAward", "BasketAward"}}}) {
        Boot({{"GameLevel", "int", std::to_string(c.level)}});
        WindowManager::Instance().OpenWindow("AwardWindow", true, false);
        const std::string dump = Driver().DumpJson();
        auto* w = WindowManager::Instance().FindWindow("AwardWindow");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ui_test::Part("AwardWindow", "LevelTxt")->GetComponent<engine::Text>()->text,
                  "LEVEL " + std::to_string(c.level));
        // One of the two layouts shows at a time, chosen by the number of icons: one for level 2,
        // two for level 5.
        EXPECT_EQ(ui_test::Part("AwardWindow", "SoleAward")->ActiveSelf(), c.icons.size() == 1);
        EXPECT_EQ(ui_test::Part("AwardWindow", "DoubleAward")->ActiveSelf(), c.icons.size() == 2);
        // Names the image that holds the final icon, AwardImg1 for a single award and AwardImg3
        // for a pair. For level 5 it must therefore show BasketAward.
        const char* last = c.icons.size() == 1 ? "AwardImg1" : "AwardImg3";
        EXPECT_EQ(ui_test::Part("AwardWindow", last)->GetComponent<engine::Image>()->sprite->name,
                  c.icons.back());
    }
}

}  // namespace
