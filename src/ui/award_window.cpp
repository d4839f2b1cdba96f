/*
 * Fills a level-up card with the level reached, the award's icons and a line of words for it. Open
 * lets the base window open first, then SetAwardIcon takes the layout, pictures and words from one
 * row of the level table. Texts and images that BindTemplate did not find are skipped.
 */
#include "ui/award_window.h"

#include <string>

#include "platform/game_object.h"
#include "platform/graphic.h"
#include "state/game_data.h"
#include "tables/game_types.h"
#include "tables/level_data.h"
#include "ui/ui_sprites.h"

void AwardWindow::BindTemplate() {
    WindowBase::BindTemplate();
    engine::GameObject* root = GetGameObject();
    m_LevelTxt = window_util::FindDeepComponent<engine::Text>(root, "LevelTxt");
    SoleAward = window_util::FindDeep(root, "SoleAward");
    DoubleAward = window_util::FindDeep(root, "DoubleAward");
    m_AwardImg1 = window_util::FindDeepComponent<engine::Image>(root, "AwardImg1");
    m_AwardImg2 = window_util::FindDeepComponent<engine::Image>(root, "AwardImg2");
    m_AwardImg3 = window_util::FindDeepComponent<engine::Image>(root, "AwardImg3");
    m_RewardTxt = window_util::FindDeepComponent<engine::Text>(root, "RewardTxt");
}

void AwardWindow::Open(CloseCallback onClose, const WindowParams& param) {
    WindowBase::Open(std::move(onClose), param);
    SetAwardIcon();
    if (engine::Text* label = m_LevelTxt.Get())
        label->text = "LEVEL " + std::to_string(GameData::GameLevel());
}

void AwardWindow::SetAwardIcon() {
    // The award belongs to the level just left, so at level 5 the row asked for is 4.
    const LevelItem* row = LevelData::Instance().GetItem(GameData::GameLevel() - 1);
    const std::vector<std::string> names = row ? row->IconNames() : std::vector<std::string>{};
    // The counts are compared exactly: with no names, or more than two, neither layout shows.
    window_util::Show(SoleAward.Get(), names.size() == 1);
    window_util::Show(DoubleAward.Get(), names.size() == 2);
    // Set before the early return, so an award without icons still gets its words and a missing
    // row clears the old ones.
    if (engine::Text* label = m_RewardTxt.Get()) label->text = row ? RewardText(*row) : std::string();
    if (names.empty()) return;
    const std::shared_ptr<engine::Sprite> first = ui_sprites::Load(names[0]);
    if (engine::Image* image = m_AwardImg1.Get()) image->sprite = first;
    if (engine::Image* image = m_AwardImg2.Get()) image->sprite = first;
    if (names.size() > 1)
        if (engine::Image* image = m_AwardImg3.Get()) image->sprite = ui_sprites::Load(names[1]);
}

namespace {

// Only 1 takes the singular: 1 gives "+1 basket", 0 gives "+0 baskets".
std::string Count(int n, const char* one, const char* many) {
    return "+" + std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string AwardWindow::RewardText(const LevelItem& row) {
    const std::vector<int> counts = row.UnlockNums();
    // A row with fewer counts than its event uses reads as 0 instead of past the end.
    auto at = [&](size_t i) { return i < counts.size() ? counts[i] : 0; };
    switch (static_cast<LevelEvent>(row.EventNum)) {
        case LevelEvent::UnlockWasher:
            return Count(at(0), "dishwasher", "dishwashers");
        case LevelEvent::PromoteFrequency:
            return Count(at(0), "basket", "baskets");
        case LevelEvent::UnlockCabinet:
            return "The cabinet opens";
        case LevelEvent::AwardGold:
            return "+" + std::to_string(kLevelAwardGold) + " gold";
        case LevelEvent::UnlockBoth:
            return Count(at(0), "dishwasher", "dishwashers") + ", " + Count(at(1), "basket", "baskets");
        case LevelEvent::ShowAward:
            break;
    }
    // Reached by ShowAward and by event numbers that match no case.
    return {};
}
