#pragma once
// The play scene beneath the main window: its cameras, its driver, its cabinet and its tutorial. Holds
// nothing: each call finds the scene singletons it needs and does nothing without them.
#include "ui/main_window_host.h"

class PlayWindowHost : public MainWindowHost {
public:
    StationView View() const override;
    void ShowStation(StationView view) override;
    bool IsDrawerOpen() const override;
    void CloseDrawer() override;
    void LevelUp(float progress) override;
    void UnlockWasher() override;
    void FirstDisin() override;
    void UnlockCabinet() override;
    void InitGuideMarkers(engine::GameObject* object) override;
};
