// The award window says in words what the level just left gave, and the words fit the card.
#include <gtest/gtest.h>

#include "platform/graphic.h"
#include "state/game_data.h"
#include "support/game_harness.h"
#include "tables/level_data.h"
#include "ui/award_window.h"
#include "ui/window_manager.h"

namespace {

using AwardWindowTest = testing_support::GameFixture;

TEST_F(AwardWindowTest, SaysWhatEachKindOfLevelGave) {
    Boot();
    const struct {
        int level;  // the level left
        const char* text;
    } cases[] = {{1, "+1000 gold"},
                 {2, "+1 basket"},
                 {3, "+1 dishwasher"},
                 {5, "The cabinet opens"},
                 {4, "+1 dishwasher, +1 basket"},
                 {11, ""}};
    for (const auto& c : cases) {
        const LevelItem* row = LevelData::Instance().GetItem(c.level);
        ASSERT_NE(row, nullptr) << c.level;
        EXPECT_EQ(AwardWindow::RewardText(*row), c.text) << "level " << c.level;
    }
}

TEST_F(AwardWindowTest, TheLongestRewardFitsTheCard) {
    Boot({{"GameLevel", "int", "5"}});  // the level left is 4: a washer place and a basket
    WindowManager::Instance().OpenWindow("AwardWindow", true, true);
    auto* w = WindowManager::Instance().FindWindow<AwardWindow>("AwardWindow");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Driver().Frames(1));
    ASSERT_NE(w->m_RewardTxt.Get(), nullptr);
    EXPECT_EQ(w->m_RewardTxt->text, "+1 dishwasher, +1 basket");
    EXPECT_TRUE(w->m_RewardTxt->FitsRect());
    EXPECT_TRUE(w->m_LevelTxt->FitsRect());
}

}  // namespace
