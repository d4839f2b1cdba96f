/*
 * Drives the play loop: it opens the starting windows, feeds baskets to the wash rail on a timer,
 * and triggers washer and sterilizer malfunctions once their levels are reached. Update
 * accumulates frame time in three separate timers, each advancing only while its own condition
 * holds. LevelUp adds experience and, at the threshold, raises the level and notifies the windows.
 */
#include "play/game_manager.h"

#include <string>
#include <string_view>

#include "framework/sdk_init.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "play/item_manager.h"
#include "state/game_data.h"
#include "tables/level_data.h"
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
    GenerateObject();
    BrokenCount = 0;
    DisinType = 0;
}

void GameManager::Start() {
    OpenOnTop(window_names::kMainWindow);
    OpenOnTop(window_names::kShootTextWindow);
    if (!GameData::GuideFinish()) OpenOnTop(window_names::kGuideWindow);
    CreatBasket = true;
    NoMalfunction = true;
    // The count before the increment: a fresh install reports its first run as "1".
    const int playCount = GameData::PlayCount();
    SdkInit::ReportProgression(engine::ProgressionStatus::Start, "StartGame", std::to_string(playCount));
    GameData::SetPlayCount(playCount + 1);
}

void GameManager::Update() {
    if (DisinType != 0 && GetClickUp()) DisinType = 0;

    ItemManager& items = ItemManager::Instance();
    const float dt = engine::DeltaTime();

    // Locked baskets take a slot too; while the rail is full the count neither grows nor restarts.
    if (static_cast<int>(items.WashBasket.size()) < GameData::BasketNum()) {
        // Each washer adds 5 seconds to the base of 18, and the basket number divides the sum: one
        // washer and two baskets give 23 / 2 = 11.5 seconds.
        rate = static_cast<float>(5 * GameData::UnlockWasherNum() + 18);
        time += dt;
        const float interval = rate / static_cast<float>(GameData::UnlockBasketNum());
        // With CreatBasket off the time keeps growing, so a basket that came due meanwhile arrives
        // in the first frame after it is on again.
        if (time > interval && CreatBasket) {
            time = 0.0f;
            items.SetBasketToWash(m_WashBasketParent.Get());
        }
    }

    const int level = GameData::GameLevel();
    if (level >= GameData::MalfunctionLv && NoMalfunction) {
        malfunctionTime += dt;
        if (malfunctionTime >= GameData::MalfunctionTime) {
            malfunctionTime = 0.0f;
            // Clearing the flag also stops this timer, so no further washer malfunction starts
            // until the flag is set again.
            NoMalfunction = false;
            items.SetMalfunction();
            engine::log::Error("洗衣机故障");
        }
    }

    // The count is tested before it is raised, so it goes from 0 to 1 to 2 and then the timer
    // stands still.
    if (level >= GameData::AccidentLv && BrokenCount <= 1) {
        accidentTime += dt;
        if (accidentTime >= GameData::AccidentTime) {
            accidentTime = 0.0f;
            BrokenCount += 1;
            items.SetDisinMalfunction();
        }
    }
}

void GameManager::LevelUp() {
    GameData::SetLevelProgress(GameData::LevelProgress() + static_cast<float>(GameData::Experience));
    LevelData& levels = LevelData::Instance();
    const int level = GameData::GameLevel();
    const LevelItem* row = levels.GetItem(level);
    // Past the last level, or without a row for this one, progress keeps adding up but the level
    // stays.
    if (levels.GetAllCount() >= level && row &&
        GameData::LevelProgress() >= static_cast<float>(row->Experience)) {
        // One level per call: the excess over the threshold is dropped.
        GameData::SetLevelProgress(0.0f);
        // The level is stored before the report below reads it back, so leaving level 4 reports
        // "5".
        GameData::SetGameLevel(level + 1);
        levels.LevelUpEvent();
        WindowManager& windows = WindowManager::Instance();
        windows.SendMessageToWnd(window_names::kMainWindow, UIMsgID::UpdateAward);
        OpenOnTop(window_names::kAwardWindow);
        SdkInit::ReportProgression(engine::ProgressionStatus::Start, "LevelUP",
                                   std::to_string(GameData::GameLevel()));
    }
    // Sent on every call, since the progress has changed even when no level was gained.
    WindowManager::Instance().SendMessageToWnd(window_names::kMainWindow, UIMsgID::LevelUp);
}
