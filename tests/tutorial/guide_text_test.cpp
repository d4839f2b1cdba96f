// The dialogue card's text on the shipped scene: every guide's text, at its table size, fits the card.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/graphic.h"
#include "platform/rect_transform.h"
#include "state/game_data.h"
#include "tables/guide_data.h"
#include "tutorial/guide_window.h"
#include "tutorial/tutorial_fixture.h"
#include "ui/window_manager.h"

namespace tutorial_test {
namespace {

using GuideText = TutorialFixture;

void ExpectFits(const engine::Text& label, const std::string& what) {
    const engine::TextLayout& layout = label.Layout();
    const engine::UiRect box = label.GetRectTransform()->Rect();
    EXPECT_FALSE(layout.lines.empty()) << what;
    EXPECT_EQ(layout.droppedLines, 0) << what << ": lines cut off below the card";
    EXPECT_EQ(layout.wordBreaks, 0) << what << ": a word broken inside";
    EXPECT_TRUE(label.FitsRect()) << what << ": the text spans " << layout.min.x << ".." << layout.max.x
                                  << " by " << layout.min.y << ".." << layout.max.y << " of a " << box.width
                                  << " by " << box.height << " box";
}

TEST_F(GuideText, EveryGuideTextFitsTheDialogueCard) {
    Boot({{"GoldNum", "int", "5000"}});
    Advance();  // the first guide shows 100 ms after its window opened
    auto* window = WindowManager::Instance().FindWindow<GuideWindow>("GuideWindow");
    ASSERT_TRUE(window && window->dialogText.Get());
    engine::Text& label = *window->dialogText.Get();
    ASSERT_EQ(GameData::GuideId(), 101);
    ASSERT_TRUE(label.GetGameObject()->ActiveInHierarchy());
    ExpectFits(label, "guide 101 as play shows it");

    // The other guides need most of the game played to appear: their rows go on the same card, set as the
    // window sets a guide's text and size.
    size_t longest = 0;
    for (const GuideInfo& row : GuideData::Instance().GetAllItem()) {
        label.text = row.guideText;
        label.fontSize = row.textSize;
        ExpectFits(label, "guide " + std::to_string(row.guideID));
        longest = std::max(longest, label.Layout().lines.size());
    }
    EXPECT_GE(longest, 2u) << "the long texts wrap onto more lines";
}

}  // namespace
}  // namespace tutorial_test
