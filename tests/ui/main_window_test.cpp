// The main window in the real play scene: texts, progress, view buttons, messages, shortcuts and keys.
#include <string>

#include <gtest/gtest.h>

#include "platform/graphic.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "state/game_data.h"
#include "support/game_harness.h"
#include "ui/main_window.h"
#include "ui/ui_settings.h"
#include "ui/window_base.h"
#include "ui/window_manager.h"
#include "ui_test_util.h"

namespace {

using testing_support::GameFixture;

// Checks the main window's widgets against game state, first through the plain gold formatter and
// then in a booted play scene. Tests that use the scene call Boot, with saved values where the
// start matters, and look the window up by name. They then change GameData, send a window message,
// tap a button or press a key, and read the window's public fields. Messages are sent after the
// GameData value they announce is set, because the window reads that value when the message
// arrives. Tests that measure boxes or wait for a label to go run frames or seconds through the
// driver.
TEST(MainWindowGoldText, ShortAmounts) {
    // Tenths of a thousand are cut, not rounded: 1550 gives 1.5K and 1999999 gives 1999.9K. A zero
    // tenth is dropped together with its point, so 1099 reads 1K. K is the largest unit, which is
    // why a million reads 1000K.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},       {999, "999"},   {1000, "1K"},     {1099, "1K"},       {1100, "1.1K"},
        {1550, "1.5K"}, {10000, "10K"}, {12345, "12.3K"}, {1000000, "1000K"}, {1999999, "1999.9K"}};
    for (const auto& [gold, text] : cases)
        EXPECT_EQ(MainWindow::GoldText(gold), text) << gold;
}

class MainWindowTest : public GameFixture {
protected:
    // Looked up afresh at each call, so a test that boots more than once must call it again after
    // every Boot instead of keeping the old pointer.
    MainWindow* Main() { return WindowManager::Instance().FindWindow<MainWindow>("MainWindow"); }
    // An empty reference counts as not shown. The hierarchy state is read, so a button under a
    // hidden parent is not shown either, even if its own switch is on.
    static bool Shown(const engine::Ref<engine::Button>& b) {
        return b && b->GetGameObject()->ActiveInHierarchy();
    }
};

TEST_F(MainWindowTest, GoldAndLevelTextsFollowThePlayerValues) {
    // Each entry is a saved value given as name, type and text, and it is in place before the
    // window first draws its texts.
    Boot({{"GoldNum", "int", "12345"}});
    MainWindow* w = Main();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_GoldTxt->text, "12.3K");
    EXPECT_EQ(w->m_LevelTxt->text, "1");
    GameData::SetGoldNum(999);  // the setter's message refreshes the text
    EXPECT_EQ(w->m_GoldTxt->text, "999");
    GameData::SetGoldNum(1100);
    EXPECT_EQ(w->m_GoldTxt->text, "1.1K");
}

// The longest balances the game reaches stay inside the gold box at full size, so a balance never runs
// into the level badge (past that the text would shrink rather than run over).
TEST_F(MainWindowTest, GoldTextFitsItsBoxAtItsLongestValues) {
    struct Case {
        int gold;
        const char* text;
        bool fullSize;
    };
    // Both amounts are six or seven characters long once formatted. Each one gets its own boot and
    // shutdown, so the second is laid out from a fresh start.
    for (const Case& c : {Case{987654, "987.6K", true}, Case{1999999, "1999.9K", true}}) {
        Boot({{"GoldNum", "int", std::to_string(c.gold)}});
        ASSERT_TRUE(Driver().Frames(1));
        MainWindow* w = Main();
        ASSERT_NE(w, nullptr);
        const engine::Text& label = *w->m_GoldTxt;
        ASSERT_EQ(label.text, c.text);
        const engine::TextLayout& layout = label.Layout();
        // A text broken over two lines could still fit the rectangle, so a single line is required
        // before the fit is checked.
        ASSERT_EQ(layout.lines.size(), 1u) << c.text;
        EXPECT_TRUE(label.FitsRect()) << c.text << " spans " << layout.min.x << ".." << layout.max.x << " of "
                                      << label.GetRectTransform()->Rect().width;
        // The layout's size is the one really used, while the label's own size is the one asked
        // for. They are equal only when nothing was shrunk, and the result is compared with the
        // case's flag.
        EXPECT_EQ(layout.fontSize == static_cast<float>(label.fontSize), c.fullSize)
            << c.text << " laid out at " << layout.fontSize;
        // The label and layout references belong to this pass's window, so nothing may use them
        // after this point.
        Shutdown();
    }
}

// The top bar's parts each keep to their own stretch: the gold pill clear of the level badge, the award
// icon clear of the third segment, and the level number inside its badge at two digits.
TEST_F(MainWindowTest, TopBarPartsStandApart) {
    // Level 28 puts two digits into the badge for the last check.
    Boot({{"GameLevel", "int", "28"}});
    ASSERT_TRUE(Driver().Frames(1));
    MainWindow* w = Main();
    ASSERT_NE(w, nullptr);
    engine::GameObject* root = w->GetGameObject();
    // Returns a part's lower left and upper right corners, which are entries 0 and 2 of the corner
    // list. Depth is dropped.
    auto box = [&](const char* name) {
        engine::GameObject* node = window_util::FindDeep(root, name);
        EXPECT_NE(node, nullptr) << name;
        const auto corners = node->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return std::pair<glm::vec2, glm::vec2>(glm::vec2(corners[0]), glm::vec2(corners[2]));
    };
    // Each pair is listed as it stands from left to right; swapping the names would make the
    // comparison fail.
    const struct {
        const char *left, *right;
    } pairs[] = {{"GoldBar", "LevelBadge"}, {"ProgressBar2", "AwardImg"}, {"LevelBar", "SettingBtn"}};
    for (const auto& p : pairs) {
        // The right edge of the left part must lie strictly before the left edge of the right
        // part, so parts that merely touch fail. Height plays no role.
        EXPECT_LT(box(p.left).second.x, box(p.right).first.x) << p.left << " runs into " << p.right;
    }
    EXPECT_EQ(w->m_LevelTxt->text, "28");
    EXPECT_TRUE(w->m_LevelTxt->FitsRect());
}

TEST_F(MainWindowTest, EachEarningShowsBesideACounterInItsKForm) {
    Boot({{"GoldNum", "int", "5000"}});
    MainWindow* w = Main();
    ASSERT_TRUE(w && w->m_GainTxt.Get());
    // Asks the label anew at each call, because its state changes several times below.
    auto shown = [&] { return w->m_GainTxt->GetGameObject()->ActiveInHierarchy(); };
    EXPECT_FALSE(shown()) << "nothing earned yet";
    // 5000 + 12 = 5012, whose tenth of a thousand is zero, so the counter still reads 5K and only
    // the gain label tells of the 12.
    GameData::AddGold(12);
    EXPECT_EQ(w->m_GoldTxt->text, "5K") << "the counter keeps its form";
    ASSERT_TRUE(shown());
    EXPECT_EQ(w->m_GainTxt->text, "+12");
    // Only half the label's time passes, so the next earning arrives while it still shows and 12 +
    // 8 is written as +20.
    ASSERT_TRUE(Driver().Wait(MainWindow::kGainSeconds * 0.5f));
    GameData::AddGold(8);
    EXPECT_EQ(w->m_GainTxt->text, "+20") << "earnings that come while it shows add up";
    // A whole display time plus a margin, counted from the second earning, so the label must be
    // gone even if that earning started the time again.
    ASSERT_TRUE(Driver().Wait(MainWindow::kGainSeconds + 0.1f));
    EXPECT_FALSE(shown()) << "it goes after a moment";
    GameData::AddGold(-100);
    EXPECT_FALSE(shown()) << "spending is no earning";
    // The earlier sum of 20 must not come back: once the label has gone the count begins at zero,
    // so this gives +5 and not +25.
    GameData::AddGold(5);
    EXPECT_EQ(w->m_GainTxt->text, "+5") << "a new earning starts afresh";
    // It stands under the gold pill, clear of the level bar beside it.
    const auto gain = w->m_GainTxt->GetGameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const auto pill = window_util::FindDeep(w->GetGameObject(), "GoldBar")
                          ->GetComponent<engine::RectTransform>()
                          ->GetWorldCorners();
    const auto level = window_util::FindDeep(w->GetGameObject(), "LevelBar")
                           ->GetComponent<engine::RectTransform>()
                           ->GetWorldCorners();
    // Corner 1 is the upper left and corner 0 the lower left, with y growing upwards. The gain's
    // top may touch the pill's bottom but not rise above it.
    EXPECT_LE(gain[1].y, pill[0].y) << "over the pill";
    EXPECT_LT(gain[2].x, level[0].x) << "into the level bar";
    EXPECT_TRUE(w->m_GainTxt->FitsRect());
}

TEST_F(MainWindowTest, ARefusalSaysNotEnoughGoldOverWhatWasPressedAndFlashesTheGold) {
    Boot();
    MainWindow* w = Main();
    ASSERT_TRUE(w && w->m_RefuseTip.Get());
    // Kept from before the refusal, so that the flash can be told by a difference and its end by
    // an exact return to this colour.
    const glm::vec4 gold = w->m_GoldTxt->color;
    engine::GameObject* washer = World().FindByPath("WashArea/Washers/Washer2");
    ASSERT_NE(washer, nullptr);
    ASSERT_TRUE(Driver().Frames(1));
    // The pressed object travels as the message's parameter; the tip is placed from it.
    WindowManager::Instance().SendMessageToWnd("MainWindow", UIMsgID::InsufficientFund, {washer});
    ASSERT_TRUE(w->m_RefuseTip->ActiveInHierarchy());
    EXPECT_EQ(w->m_RefuseTip->GetComponentInChildren<engine::Text>()->text, "Not enough gold");
    EXPECT_NE(w->m_GoldTxt->color, gold) << "the gold flashes";
    // Over the washer on screen, a little above it, whole inside the window.
    const glm::vec3 at = WindowManager::Instance().SceneToUiWorld(washer->GetTransform()->Position());
    const auto tip = w->m_RefuseTip->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // The tip's lower edge may sit from one unit below the washer's point to 200 units above it,
    // and the next two checks want that point between the tip's left and right edges.
    EXPECT_GT(tip[0].y, at.y - 1.0f) << "the tip hides what was pressed";
    EXPECT_LT(tip[0].y, at.y + 200.0f) << "the tip is far from what was pressed";
    EXPECT_LT(tip[0].x, at.x);
    EXPECT_GT(tip[2].x, at.x);
    // Corners are compared directly with the window's width in pixels, so the tip must not be cut
    // off at either side.
    EXPECT_GE(tip[0].x, 0.0f);
    EXPECT_LE(tip[2].x, static_cast<float>(m_screenSize.x));
    ASSERT_TRUE(Driver().Wait(MainWindow::kRefuseSeconds + 0.1f));
    EXPECT_FALSE(w->m_RefuseTip->ActiveInHierarchy()) << "it goes after a moment";
    EXPECT_EQ(w->m_GoldTxt->color, gold);
    // A refusal with nothing to point at (a repair) only flashes the gold.
    WindowManager::Instance().SendMessageToWnd("MainWindow", UIMsgID::InsufficientFund);
    // Without a parameter there is no place for a tip, so it stays hidden while the colour still
    // changes.
    EXPECT_FALSE(w->m_RefuseTip->ActiveInHierarchy());
    EXPECT_NE(w->m_GoldTxt->color, gold);
}

TEST_F(MainWindowTest, ProgressSegmentsFillOneAfterAnother) {
    Boot();
    MainWindow* w = Main();
    ASSERT_NE(w, nullptr);
    // The checks below index three segments, so the test stops here if there are fewer.
    ASSERT_EQ(w->progressBar.size(), 3u);
    // Level 1 needs 6: half of it fills one and a half segments.
    GameData::SetLevelProgress(3.0f);
    WindowManager::Instance().SendMessageToWnd("MainWindow", UIMsgID::LevelUp);
    // Progress is spread over the three segments: 3 / 6 * 3 = 1.5. Each segment takes what is left
    // up to 1, which gives 1, 0.5 and 0.
    EXPECT_FLOAT_EQ(w->totalValue, 1.5f);
    EXPECT_FLOAT_EQ(w->progressBar[0]->Value(), 1.0f);
    EXPECT_FLOAT_EQ(w->progressBar[1]->Value(), 0.5f);
    EXPECT_FLOAT_EQ(w->progressBar[2]->Value(), 0.0f);
}

TEST_F(MainWindowTest, AwardIconShowsTheSecondOfTwoNames) {
    // Level 4's row names WasherAward|BasketAward.
    Boot({{"GameLevel", "int", "4"}});
    MainWindow* w = Main();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->m_AwardImg && w->m_AwardImg->sprite);
    EXPECT_EQ(w->m_AwardImg->sprite->name, "BasketAward");
    // Going down to level 3 proves that the icon is replaced on the message, since the sprite
    // shown until now was BasketAward.
    GameData::SetGameLevel(3);
    WindowManager::Instance().SendMessageToWnd("MainWindow", UIMsgID::UpdateAward);
    EXPECT_EQ(w->m_AwardImg->sprite->name, "WasherAward");
    GameData::SetGameLevel(1000);  // past the last row: hidden
    WindowManager::Instance().SendMessageToWnd("MainWindow", UIMsgID::UpdateAward);
    EXPECT_FALSE(w->m_AwardImg->GetGameObject()->ActiveInHierarchy());
}

TEST_F(MainWindowTest, ViewButtonsSwitchTheViewAndEachOther) {
    Boot();
    MainWindow* w = Main();
    ASSERT_NE(w, nullptr);
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    // In the wash view only the way to disinfection is offered; the cabinet button waits for its
    // unlocking.
    EXPECT_FALSE(Shown(w->m_WashBtn));
    EXPECT_TRUE(Shown(w->m_DisinRightBtn));
    EXPECT_FALSE(Shown(w->m_CabinetBtn));

    // The cabinet opening while the wash view is up shows nothing yet ...
    GameData::SetUnlockCabinet(true);
    WindowManager::Instance().SendMessageToWnd("MainWindow", UIMsgID::UnlockCabinet);
    EXPECT_FALSE(Shown(w->m_CabinetBtn));
    // ... the next switch to disinfection does.
    ui_test::Tap(Driver(), w->m_DisinRightBtn->GetGameObject());
    // Views are numbered 1 for washing, 2 for disinfection and 3 for the cabinet.
    EXPECT_EQ(testing_support::ThePlay().InterfaceNum(), 2);
    EXPECT_TRUE(Shown(w->m_WashBtn));
    EXPECT_FALSE(Shown(w->m_DisinRightBtn));
    EXPECT_TRUE(Shown(w->m_CabinetBtn));
    // Colour 1 belongs to view 2 and colour 0 to view 1, as the check after the return to washing
    // shows.
    EXPECT_EQ(w->Backgrounds.front()->color, w->colors[1]);

    ui_test::Tap(Driver(), w->m_CabinetBtn->GetGameObject());
    EXPECT_EQ(testing_support::ThePlay().InterfaceNum(), 3);
    // Disinfection has two buttons, one used from the wash view and another from the cabinet view,
    // because it lies between them.
    EXPECT_TRUE(Shown(w->m_DisinLeftBtn));
    EXPECT_FALSE(Shown(w->m_CabinetBtn));
    EXPECT_FALSE(Shown(w->m_WashBtn));

    ui_test::Tap(Driver(), w->m_DisinLeftBtn->GetGameObject());
    EXPECT_EQ(testing_support::ThePlay().InterfaceNum(), 2);
    ui_test::Tap(Driver(), w->m_WashBtn->GetGameObject());
    EXPECT_EQ(testing_support::ThePlay().InterfaceNum(), 1);
    EXPECT_EQ(w->Backgrounds.front()->color, w->colors[0]);

    // The desktop keys press the same buttons.
    ASSERT_TRUE(Driver().Key("2"));
    EXPECT_EQ(testing_support::ThePlay().InterfaceNum(), 2);
    EXPECT_TRUE(Shown(w->m_WashBtn));
    ASSERT_TRUE(Driver().Key("1"));
    EXPECT_EQ(testing_support::ThePlay().InterfaceNum(), 1);
}

TEST_F(MainWindowTest, MessagesForCloseButtonRedDotsAndLog) {
    Boot();
    MainWindow* w = Main();
    ASSERT_NE(w, nullptr);
    WindowManager& windows = WindowManager::Instance();
    // With an empty list the loops below would pass without checking a single dot.
    ASSERT_FALSE(w->DisinRedDots.empty());
    // The parameter is the wanted state. Each dot's own switch is read, since its button may be
    // hidden in the present view.
    windows.SendMessageToWnd("MainWindow", UIMsgID::DisinRedDot, {true});
    for (const auto& dot : w->DisinRedDots)
        EXPECT_TRUE(dot->ActiveSelf());
    windows.SendMessageToWnd("MainWindow", UIMsgID::DisinRedDot, {false});
    for (const auto& dot : w->DisinRedDots)
        EXPECT_FALSE(dot->ActiveSelf());

    EXPECT_FALSE(Shown(w->m_CloseCabtinBtn));
    EXPECT_TRUE(windows.SendMessageToWnd("MainWindow", UIMsgID::ShowCabintBtn));
    EXPECT_TRUE(Shown(w->m_CloseCabtinBtn));
    // The button hides itself once tapped, so no second message is needed to take it away.
    ui_test::Tap(Driver(), w->m_CloseCabtinBtn->GetGameObject());
    EXPECT_FALSE(Shown(w->m_CloseCabtinBtn));

    // A message with the id None writes its parameter into the log text, here the number 42 as
    // "42".
    windows.SendMessageToWnd("MainWindow", UIMsgID::None, {42});
    EXPECT_EQ(w->textLogText->text, "42");
}

TEST_F(MainWindowTest, ShortcutButtonsOnlyWithCheats) {
    Boot();
    MainWindow* w = Main();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(Shown(w->levelBtn));
    EXPECT_FALSE(Shown(w->goldBtn));
    UiSettings::Instance().cheats = true;
    // Opening the window again while it is already open makes it read the cheat switch, which was
    // off when it first opened.
    WindowManager::Instance().OpenWindow("MainWindow", true, false);
    ASSERT_TRUE(Shown(w->goldBtn));
    ui_test::Tap(Driver(), w->goldBtn->GetGameObject());
    EXPECT_EQ(GameData::GoldNum(), 10000);
    EXPECT_EQ(w->m_GoldTxt->text, "10K");
    ui_test::Tap(Driver(), w->levelBtn->GetGameObject());
    // One tap raises the level by one, from the starting 1 to 2, and the badge follows.
    EXPECT_EQ(GameData::GameLevel(), 2);
    EXPECT_EQ(w->m_LevelTxt->text, "2");
}

TEST_F(MainWindowTest, EscapeAndTheSettingsButtonOpenTheSettings) {
    Boot();
    ASSERT_TRUE(Driver().Key("Escape"));
    EXPECT_TRUE(WindowManager::Instance().IsWindowOpen("SettingWindow"));
    // Closed in between, so that the next check sees what the button did and not the window left
    // open by Escape.
    WindowManager::Instance().CloseWindow("SettingWindow");
    ui_test::Tap(Driver(), ui_test::Part("MainWindow", "SettingBtn"));
    EXPECT_TRUE(WindowManager::Instance().IsWindowOpen("SettingWindow"));
    // Opened with shelter: under the window root.
    EXPECT_EQ(WindowManager::Instance().FindWindow("SettingWindow")->GetGameObject()->Parent(),
              WindowManager::Instance().m_WndRoot.Get());
}

}  // namespace
