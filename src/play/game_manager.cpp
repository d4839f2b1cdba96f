#include "play/game_manager.h"

#include <string>
#include <string_view>

#include "framework/sdk_init.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "play/play_state.h"
#include "state/game_data.h"
#include "ui/window_manager.h"
#include "ui/window_names.h"

namespace {

// On top, without shelter, no callback, no parameters: how play opens every window it opens.
void OpenOnTop(std::string_view name) {
    WindowManager::Instance().OpenWindow(name, true, false);
}

}  // namespace

void GameManager::Awake() {
    Register();
    // A driver made without a scene builder (a test's bare scene) still has a state to drive.
    if (!play) play = std::make_shared<PlayState>();
    play->AttachScene(this);
    GenerateObject();
}

void GameManager::Start() {
    OpenOnTop(window_names::kMainWindow);
    OpenOnTop(window_names::kShootTextWindow);
    if (!GameData::GuideFinish()) OpenOnTop(window_names::kGuideWindow);
    play->ResumeArrivals();
    play->WasherRepaired();
    // The count before the increment: a fresh install reports its first run as "1".
    const int playCount = GameData::PlayCount();
    SdkInit::ReportProgression(engine::ProgressionStatus::Start, "StartGame", std::to_string(playCount));
    GameData::SetPlayCount(playCount + 1);
}

void GameManager::Update() {
    if (play->DisinType() != 0 && GetClickUp()) play->EndGesture();
    play->Advance(engine::DeltaTime());
}

engine::Ref<BlankItem> GameManager::BlankOf(StationView view) const {
    switch (view) {
        case StationView::Wash:
            return m_WashBlank;
        case StationView::Disin:
            return m_DisinBlank;
        case StationView::Cabinet:
            return m_CabinetBlank;
        case StationView::None:
            break;
    }
    return {};
}

void GameManager::LevelUp(float progress) {
    if (play && play->LevelUp(progress)) {
        WindowManager& windows = WindowManager::Instance();
        windows.SendMessageToWnd(window_names::kMainWindow, UIMsgID::UpdateAward);
        OpenOnTop(window_names::kAwardWindow);
        SdkInit::ReportProgression(engine::ProgressionStatus::Start, "LevelUP",
                                   std::to_string(GameData::GameLevel()));
    }
    WindowManager::Instance().SendMessageToWnd(window_names::kMainWindow, UIMsgID::LevelUp);
}
