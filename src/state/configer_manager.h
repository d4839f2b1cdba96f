#pragma once
// The cabinet inventory: held in memory, read from "<storage>/game_SaveGame/Inventory.txt" at start-up and
// rewritten on every pause and quit, and whenever the cabinet changes (a sale, a piece filed or collected,
// the level event that fills the cabinet rail).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singleton.h"
#include "platform/regular_file.h"
#include "state/cabinet_waiting.h"
#include "state/player_data.h"

class PlayState;

class ConfigerManager : public Singleton<ConfigerManager> {
public:
    // Reads the save file if there is one, after removing the temporaries of runs killed while saving. A
    // file that cannot be read is never overwritten and never stops the game: it is moved aside as
    // "Inventory.txt.unreadable-<timestamp>", an error is logged and the inventory starts empty (one that
    // cannot even be opened is left alone, and this run does not save over it).
    void LoadGame();
    // Rewrites the whole file through a temporary sibling renamed over it. Nothing is written while the
    // preference store cannot keep the player's values (the two would disagree), nor over a file that
    // could not be read. A failure is logged once, and the next save tries again.
    //
    // First the store takes a copy of the inventory about to be written and a digest of the file it
    // replaces, in one transaction with whatever else waits in it (see PreferenceStore::Batch: the gold of
    // a sale). A kill between that and the rename leaves a file that still has the digest: the next start
    // writes the copy over it (FinishInterruptedSave), so the drawer and the gold agree. A file with any
    // other content (put there by the player, say) is left as it is.
    void SaveGame();
    // The drawer records the file held that the cabinet has not shown (it was closed at start-up, or the
    // drawer locked: a store that lost its flags reads so) stay in the save, so a lost or unreadable store
    // never empties the save. Adds them to drawers (the cabinet's records, in drawer order), after whatever
    // the drawer holds, including records beyond the cabinet's drawers.
    void KeepUnshownDrawers(std::vector<dataList>& drawers) const;
    // Drawer record i as the file held it, while the cabinet has not shown it; nullptr once shown or when
    // the file held none.
    const dataList* UnshownDrawer(size_t index) const;
    // The cabinet has shown drawer record i: its pieces are in the drawer, and from now on the drawer alone
    // says what the save holds for it (a sold drawer stays sold).
    void NoteDrawerShown(size_t index);
    // This run does not write the file (why says what it could not read): what it shows of the cabinet is
    // not all that the file holds.
    void KeepFile(std::string why) { m_keepFile = std::move(why); }
    // Why the file read at start-up could not be used, or empty.
    const std::string& LoadProblem() const { return m_loadProblem; }
    // Why the last save did not reach the file, or empty.
    const std::string& SaveProblem() const { return m_saveProblem; }
    // Rebuilds the waiting cabinet baskets from the record onto play's cabinet rail, one piece at a time, up
    // to what the cabinet rail holds; what names no tableware is dropped and logged. Returns the pieces the
    // full rail did not take (an older game's rail could be longer): they are the player's, and the caller
    // keeps them waiting (cabinet_waiting.h) in one transaction with the save that no longer lists them.
    // Makes scene objects, so it is defined with the play loop.
    std::vector<CabinetWaitingPieces> InitCabintBasket(PlayState& play);
    // An error line about the save file's contents that the restore dropped or clamped, naming the file.
    static void ReportRestore(const std::string& message);

    // A save file larger than this is not one the cabinet could have written: it is not read, only moved
    // aside, so that a huge or runaway file costs neither time nor memory at start-up.
    static constexpr size_t kMaxSaveBytes = 256 * 1024;

    // The save file's bytes for an inventory, and the inventory of a file's bytes (error text, or empty).
    static std::string Encode(const PlayerData& data);
    static std::string Decode(std::string_view bytes, PlayerData& into);

    static std::filesystem::path SaveDirectory();  // <storage>/game_SaveGame
    static std::filesystem::path SaveFile();       // <storage>/game_SaveGame/Inventory.txt

    PlayerData myInventory;

    // The store's keys for that copy (the inventory as JSON) and for the digest of the file it replaces.
    static constexpr const char* kCopyKey = "InventoryCopy";
    static constexpr const char* kCopyOverKey = "InventoryCopyOver";

private:
    void ReportSave(std::string problem);
    // `held` is what the file holds; it comes back as what it holds afterwards.
    void FinishInterruptedSave(const std::filesystem::path& file, engine::FileText& held);

    std::vector<dataList> m_readDrawers;  // as the file held them at start-up
    std::vector<bool> m_shown;            // parallel to m_readDrawers
    std::string m_keepFile;               // why the file must not be written over this run, or empty
    std::string m_loadProblem;
    std::string m_saveProblem;
    std::string m_fileDigest = "none";  // of what the file holds (see Digest), as read or last written
};
