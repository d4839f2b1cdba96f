#pragma once
// How the program was started, as far as the interface cares: the app sets it from the command line.
#include "framework/singleton.h"

class UiSettings : public Singleton<UiSettings> {
public:
    bool cheats = false;  // --cheats: the main window shows the level and gold shortcut buttons
};
