/*
 * Brings the game up in one pass through Awake, then saves it on pause and quit. A failed load
 * status ends start-up at once and stops the engine, while a table with gaps lets the run continue
 * with storage held in memory. Control passes to the next scene only through the SDK's ready
 * callback. The started-up flag ties the two halves together, since saving does nothing until
 * Awake has reached its end.
 */
#include "boot/r_framework.h"

#include "framework/game_map_manager.h"
#include "framework/resources_manager.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/world.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "state/configer_manager.h"
#include "tables/basket_data.h"
#include "tables/cabinet_data.h"
#include "tables/disin_data.h"
#include "tables/guide_data.h"
#include "tables/level_data.h"
#include "tables/probability_data.h"
#include "tables/tableware_data.h"
#include "tables/washer_data.h"
#include "ui/window_manager.h"

void RFramework::Awake() {
    MonoSingleton::Awake();
    // The pause and quit handlers must still be here after OnSdkReady has replaced the start-up
    // scene.
    GetWorld()->DontDestroyOnLoad(GetGameObject());
    // The catalogue comes first: the tables are text resources looked up by name.
    if (LoadStatus status = ResourcesManager::Instance().Init(this); !status) return FailStartup(status);
    GameMapManager::Instance().m_Mono = this;
    if (LoadStatus status = LoadConfiger(); !status) return FailStartup(status);
    InitUiManager();
    engine::Ref<RFramework> self(this);
    engine::PublisherSdk& sdk = engine::Engine::Get().Sdk();
    // Registered before Initialize, so a ready signal raised during that call is not missed. The
    // checked reference makes a signal that comes after this object is gone do nothing.
    sdk.AddReadyListener([self] {
        if (self) self->OnSdkReady();
    });
    sdk.Initialize();
    m_startedUp = true;
}

LoadStatus RFramework::LoadConfiger() {
    // The save record is read before the tables and before any play scene object exists.
    ConfigerManager::Instance().LoadGame();
    // This order is the one every later reader relies on (the basket and cabinet stores read the washer
    // and tableware stores' flags).
    LoadStatus status = WasherData::Instance().Init();
    // Each store loads only while the status is still good, so the first failure skips the rest
    // and is what Awake reports.
    if (status) status = DisinData::Instance().Init();
    if (status) status = TablewareData::Instance().Init();
    if (status) status = LevelData::Instance().Init();
    if (status) status = BasketData::Instance().Init();
    if (status) status = ProbabilityData::Instance().Init();
    if (status) status = CabinetData::Instance().Init();
    if (status) status = GuideData::Instance().Init();
    if (status) KeepProgressUnlessTablesWhole();
    return status;
}

// Runs only after every Init returned a good status, so an unread table or a missing column shows
// up here through the store's own flags.
void RFramework::KeepProgressUnlessTablesWhole() {
    const DataManager* stores[] = {&WasherData::Instance(),    &DisinData::Instance(),
                                   &TablewareData::Instance(), &LevelData::Instance(),
                                   &BasketData::Instance(),    &ProbabilityData::Instance(),
                                   &CabinetData::Instance(),   &GuideData::Instance()};
    std::string why;
    // Gaps are joined into one message: an unread table A and a table B without column C give "the
    // table A could not be read; the table B has no column C".
    auto add = [&why](const std::string& gap) { why += (why.empty() ? "" : "; ") + gap; };
    for (const DataManager* store : stores) {
        const std::string table = "the table " + std::string(store->TableName());
        if (!store->Inited()) add(table + " could not be read");
        for (const std::string& column : store->MissingColumns())
            add(table + " has no column " + column);
    }
    if (why.empty()) return;
    engine::log::Error(why +
                       ": this run keeps nothing it changes; the save file and the stored values stay " +
                       "as they are");
    // Preferences and the save file are written separately, so both have to be held back.
    engine::Engine::Get().Prefs().KeepInMemory(why);
    ConfigerManager::Instance().KeepFile(why);
}

void RFramework::InitUiManager() {
    engine::GameObject* self = GetGameObject();
    WindowManager::Instance().Init(self->Find("UGUI/UIRoot"), self->Find("UGUI/WndRoot"),
                                   self->Find("UGUI/UICamera"));
}

void RFramework::OnSdkReady() {
    engine::log::Debug("OnSdkReady");
    GetWorld()->LoadScene("GameStart");
}

void RFramework::OnApplicationPause(bool paused) {
    if (paused) SavePlayerData();
}

void RFramework::OnApplicationQuit() {
    SavePlayerData();
}

void RFramework::SavePlayerData() {
    if (!m_startedUp) return;
    // Outside the play scene there is no state to copy from: the record is saved as it stands.
    if (GameManager* game = GameManager::Instance(); game && game->play)
        game->play->SaveCabinet();
    else
        ConfigerManager::Instance().SaveGame();
}

void RFramework::FailStartup(const LoadStatus& status) {
    engine::log::Error(status.Message());
    engine::Engine::Get().Fail(2);
}
