/*
 * Gathers the saving problems known to the preference store and the cabinet's save file into one
 * small value, then picks the single line to show for it. Current takes the snapshot and Text
 * depends on nothing but its fields.
 */
#include "state/save_notice.h"

#include "platform/engine.h"
#include "state/configer_manager.h"

SaveNotice SaveNotice::Current() {
    const engine::PreferenceStore& prefs = engine::Engine::Get().Prefs();
    const ConfigerManager& saves = ConfigerManager::Instance();
    // The values are matched to the fields by position, so their order must follow the struct's
    // declaration.
    return {!prefs.KeptInMemory().empty(), prefs.GetOrigin(), prefs.WritesBlocked(),
            !saves.LoadProblem().empty(), !saves.SaveProblem().empty()};
}

std::string SaveNotice::Text() const {
    using Origin = engine::PreferenceStore::Origin;
    using Blocked = engine::PreferenceStore::Blocked;
    // The gravest first: a run that saves nothing outweighs one that only waits.
    if (dataIncomplete) return "Game data is missing: progress is not being kept";
    if (origin == Origin::Unreachable) return "Saved progress cannot be opened: this game is not saved";
    // With storage full and the cabinet unsaved as well, the storage line wins. Only Blocked::No
    // carries on to the checks below, the last two of which concern earlier progress that could
    // not be read.
    switch (blocked) {
        case Blocked::ReadOnly:
            return "Storage is read-only: progress is not being saved";
        case Blocked::Full:
            return "Storage is full: progress is not being saved";
        case Blocked::Other:
            return "Progress cannot be saved at the moment";
        case Blocked::No:
            break;
    }
    if (cabinetUnsaved) return "The cabinet cannot be saved at the moment";
    if (origin == Origin::Reset) return "Saved progress could not be read: a new game began";
    if (saveUnreadable) return "The cabinet's save could not be read; the file is kept";
    return {};
}
