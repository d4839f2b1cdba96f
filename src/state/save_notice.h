#pragma once
// What the player is told, in one line on the main window, while the game cannot keep their progress:
// the game's own data, the store or the save file could not be read, or writes do not reach the storage.
#include <string>

#include "platform/prefs.h"

struct SaveNotice {
    bool dataIncomplete = false;  // a table could not be read whole: this run keeps nothing it changes
    engine::PreferenceStore::Origin origin = engine::PreferenceStore::Origin::File;
    engine::PreferenceStore::Blocked blocked = engine::PreferenceStore::Blocked::No;
    bool saveUnreadable = false;  // the cabinet's save file could not be read at start-up
    bool cabinetUnsaved = false;  // the last save of the cabinet did not reach the file

    // The state now; cheap enough for every frame (no allocation), so a window can compare it.
    static SaveNotice Current();
    // The line to show, short enough for one line across the window; empty when all is well.
    std::string Text() const;
    bool operator==(const SaveNotice&) const = default;
};
