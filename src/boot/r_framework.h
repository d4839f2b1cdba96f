#pragma once
// The root of the start-up scene. When it is created it brings every framework service up in a fixed order,
// starts the publisher SDK and, once the SDK is ready, switches to "GameStart". It survives every scene
// change; on pause and quit it writes the cabinet to the save file.
#include "framework/load_status.h"
#include "framework/mono_singleton.h"

class RFramework : public MonoSingleton<RFramework> {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Loads the save file, then initialises the eight table stores in their fixed order.
    LoadStatus LoadConfiger();
    // A table that is missing, unreadable or too short, or that lacks a column, leaves the run with values
    // the authors did not give: no tableware rows, and drawers cannot show their pieces; no prices, and
    // every station is free. The run goes on, but anything it stored could replace what the player owns
    // with less or with what was never earned, so from here on it writes neither the store nor the save
    // file (logged, and shown by the main window's notice line).
    void KeepProgressUnlessTablesWhole();
    // Hands "UGUI/UIRoot", "UGUI/WndRoot" and "UGUI/UICamera" (absent when missing) to the window manager.
    void InitUiManager();
    // The publisher SDK's ready callback.
    void OnSdkReady();

    // False once start-up has failed on bad data: nothing is saved after that.
    bool StartedUp() const { return m_startedUp; }

private:
    void SavePlayerData();
    // Logs the failure and stops the program with status 2 (nothing written).
    void FailStartup(const LoadStatus& status);

    bool m_startedUp = false;
};
