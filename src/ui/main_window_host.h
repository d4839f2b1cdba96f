#pragma once
// What the heads-up window's buttons ask of the game beneath the interface. The window knows no camera,
// station or guide: the content gives its template a host, and a window without one only changes itself.
#include "ui/station_view.h"

namespace engine {
class GameObject;
}

class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;

    // The station in view (None before any, or without a play scene).
    virtual StationView View() const = 0;
    // The camera of that station goes live.
    virtual void ShowStation(StationView view) = 0;
    virtual bool IsDrawerOpen() const = 0;
    virtual void CloseDrawer() = 0;
    // `progress` more towards the next level, then one experience point, through the play's level-up: one
    // change of the player's values.
    virtual void LevelUp(float progress) = 0;
    // The tutorial's steps for the view buttons.
    virtual void UnlockWasher() = 0;
    virtual void FirstDisin() = 0;
    virtual void UnlockCabinet() = 0;
    // Registers the guide markers under `object`, which the window hides at the start: a hidden marker
    // would register only once shown.
    virtual void InitGuideMarkers(engine::GameObject* object) = 0;
};
