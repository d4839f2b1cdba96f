#include "ui/award_window.h"

#include <string>

#include "platform/game_object.h"
#include "platform/graphic.h"
#include "state/game_data.h"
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
}

void AwardWindow::Open(CloseCallback onClose, const WindowParams& param) {
    WindowBase::Open(std::move(onClose), param);
    SetAwardIcon();
    if (engine::Text* label = m_LevelTxt.Get())
        label->text = "LEVEL " + std::to_string(GameData::GameLevel());
}

void AwardWindow::SetAwardIcon() {
    const LevelItem* row = LevelData::Instance().GetItem(GameData::GameLevel() - 1);
    const std::vector<std::string> names = row ? row->IconNames() : std::vector<std::string>{};
    window_util::Show(SoleAward.Get(), names.size() == 1);
    window_util::Show(DoubleAward.Get(), names.size() == 2);
    if (names.empty()) return;
    const std::shared_ptr<engine::Sprite> first = ui_sprites::Load(names[0]);
    if (engine::Image* image = m_AwardImg1.Get()) image->sprite = first;
    if (engine::Image* image = m_AwardImg2.Get()) image->sprite = first;
    if (names.size() > 1)
        if (engine::Image* image = m_AwardImg3.Get()) image->sprite = ui_sprites::Load(names[1]);
}
