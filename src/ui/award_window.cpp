/*
 * Shows what a level-up brought and plays the opening burst. Open fills in the texts and icons for
 * the level just left, restarts the clock m_sinceOpen and starts the card's pop as a tween. The
 * rays use no tween: Update advances the clock, and AnimateBurst works out their scale, turn and
 * alpha from it alone. The reward's row supplies both the icons and the wording, so the two agree.
 */
#include "ui/award_window.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/tween.h"
#include "state/game_data.h"
#include "tables/game_types.h"
#include "tables/level_data.h"
#include "ui/ui_sprites.h"

// Parts are found by object name in the window's tree, so renaming one in the template unbinds it
// here. The users of these references check them for null.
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
    m_Burst = window_util::FindDeep(root, "Burst");
    m_Card = window_util::FindDeep(root, "Card");
}

namespace {

constexpr float kCardFrom = 0.6f;         // the card's scale as it starts to pop up
constexpr float kBurstFrom = 0.2f;        // the rays' scale as they start to spring out
constexpr float kBurstSpin = 20.0f;       // degrees a second while the window is up
constexpr float kBurstRestAlpha = 0.55f;  // the rays fade to a glow once sprung

}  // namespace

void AwardWindow::Open(CloseCallback onClose, const WindowParams& param) {
    WindowBase::Open(std::move(onClose), param);
    SetAwardIcon();
    if (engine::Text* label = m_LevelTxt.Get())
        label->text = "LEVEL " + std::to_string(GameData::GameLevel());
    // A level-up while the window is up bursts again.
    m_sinceOpen = 0.0f;
    // A pop still running from an earlier Open is killed first; otherwise two tweens would write
    // the same scale.
    if (engine::GameObject* card = m_Card.Get()) {
        engine::Transform* t = card->GetTransform();
        engine::KillTweens(card);
        t->SetLocalScale(glm::vec3(kCardFrom, kCardFrom, 1.0f));
        engine::DoScale(t, glm::vec3(1.0f), kBurstSeconds).SetEase(engine::Ease::OutBack);
    }
    AnimateBurst();
}

void AwardWindow::Update() {
    m_sinceOpen += engine::DeltaTime();
    AnimateBurst();
}

// Depends only on m_sinceOpen, so Open can call it at zero to set the small starting pose before
// the first Update.
void AwardWindow::AnimateBurst() {
    engine::GameObject* burst = m_Burst.Get();
    if (!burst) return;
    // Time is capped at the end of the spring. OutBack overshoots its goal, so the rays grow a
    // little past full size before settling at 1.
    const float spring = engine::Evaluate(engine::Ease::OutBack, std::min(m_sinceOpen / kBurstSeconds, 1.0f));
    const float scale = kBurstFrom + (1.0f - kBurstFrom) * spring;
    engine::Transform* t = burst->GetTransform();
    t->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    t->SetLocalRotation(glm::angleAxis(glm::radians(kBurstSpin * m_sinceOpen), glm::vec3(0.0f, 0.0f, 1.0f)));
    if (auto* image = burst->GetComponent<engine::Image>()) {
        // The fade begins when the spring ends and lasts as long again: at 0.675 s fade is 0.5 and
        // alpha 0.775, and from 0.9 s alpha rests at 0.55.
        const float fade = std::clamp((m_sinceOpen - kBurstSeconds) / kBurstSeconds, 0.0f, 1.0f);
        image->color.a = 1.0f + (kBurstRestAlpha - 1.0f) * fade;
    }
}

void AwardWindow::SetAwardIcon() {
    // The level has already gone up, so on reaching level 5 the award is that of row 4. Without a
    // row both layouts are hidden and the reward text is emptied.
    const LevelItem* row = LevelData::Instance().GetItem(GameData::GameLevel() - 1);
    const std::vector<std::string> names = row ? row->IconNames() : std::vector<std::string>{};
    window_util::Show(SoleAward.Get(), names.size() == 1);
    window_util::Show(DoubleAward.Get(), names.size() == 2);
    if (engine::Text* label = m_RewardTxt.Get()) label->text = row ? RewardText(*row) : std::string();
    if (names.empty()) return;
    const std::shared_ptr<engine::Sprite> first = ui_sprites::Load(names[0]);
    // The first icon goes to both layouts, since only the one matching the number of names is
    // shown.
    if (engine::Image* image = m_AwardImg1.Get()) image->sprite = first;
    if (engine::Image* image = m_AwardImg2.Get()) image->sprite = first;
    if (names.size() > 1)
        if (engine::Image* image = m_AwardImg3.Get()) image->sprite = ui_sprites::Load(names[1]);
}

namespace {

// Only exactly 1 takes the singular: 1 gives "+1 basket", 3 gives "+3 baskets" and 0 gives "+0
// baskets".
std::string Count(int n, const char* one, const char* many) {
    return "+" + std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string AwardWindow::RewardText(const LevelItem& row) {
    const std::vector<int> counts = row.UnlockNums();
    // A row with fewer counts than its event uses reads as 0 instead of running past the end.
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
    return {};
}
