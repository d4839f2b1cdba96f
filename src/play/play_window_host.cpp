/*
 * Passes the main window's requests on to the play scene: station changes to the cameras, level
 * progress to the game manager, unlock steps to the tutorial. Questions go to the play state and
 * the cabinet, and have a neutral answer when those are absent: no station, drawer not open.
 */
#include "play/play_window_host.h"

#include "platform/game_object.h"
#include "play/camera_manager.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "play/station_roles.h"
#include "tutorial/guide_event.h"
#include "tutorial/guide_info_collect.h"

namespace {

// Null without a game manager or when its handle gives no cabinet, so callers test one pointer for
// both cases.
ICabinet* TheCabinet() {
    GameManager* game = GameManager::Instance();
    return game ? game->Cabinet.As<ICabinet>() : nullptr;
}

}  // namespace

// The manager can be there while its play state is still null, so both are tested.
StationView PlayWindowHost::View() const {
    const GameManager* game = GameManager::Instance();
    return game && game->play ? game->play->View() : StationView::None;
}

// View reads the play state, not the cameras: a request dropped here leaves its answer unchanged.
void PlayWindowHost::ShowStation(StationView view) {
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) return;
    cameras->Show(view);
}

// False also covers an absent cabinet, so it does not prove that a closed drawer exists.
bool PlayWindowHost::IsDrawerOpen() const {
    const ICabinet* cabinet = TheCabinet();
    return cabinet && cabinet->IsOpen();
}

void PlayWindowHost::CloseDrawer() {
    if (ICabinet* cabinet = TheCabinet()) cabinet->CloseDrawer();
}

void PlayWindowHost::LevelUp(float progress) {
    if (GameManager* game = GameManager::Instance()) game->LevelUp(progress);
}

void PlayWindowHost::UnlockWasher() {
    if (GuideEvent* guide = GuideEvent::Instance()) guide->UnlockWasher();
}

void PlayWindowHost::FirstDisin() {
    if (GuideEvent* guide = GuideEvent::Instance()) guide->FirstDisin();
}

void PlayWindowHost::UnlockCabinet() {
    if (GuideEvent* guide = GuideEvent::Instance()) guide->UnlockCabinet();
}

// Initialises at most one marker, however many sit under the object.
void PlayWindowHost::InitGuideMarkers(engine::GameObject* object) {
    if (!object) return;
    if (auto* marker = object->GetComponentInChildren<GuideInfoCollect>(true)) marker->Init();
}
