#pragma once
// The cabinet inventory: held in memory, read from "<storage>/game_SaveGame/Inventory.txt" at start-up and
// rewritten on every pause and quit, and whenever the cabinet changes (a sale, a piece filed or collected,
// the level event that fills the cabinet rail).
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/singleton.h"
#include "state/player_data.h"

class ConfigerManager : public Singleton<ConfigerManager> {
public:
    // Reads the save file if there is one. A file that cannot be read is never overwritten and never
    // stops the game: it is moved aside as "Inventory.txt.unreadable-<timestamp>", an error is logged and
    // the inventory starts empty.
    void LoadGame();
    // Rewrites the whole file through a temporary sibling renamed over it; a failure is logged.
    void SaveGame();
    // Copies the cabinet into the record (ItemManager::SetPlayerData) and saves it.
    void SaveCabinet();
    // Rebuilds the waiting cabinet baskets from the record, one piece at a time, up to what the cabinet
    // rail holds; whatever does not fit or names no tableware is dropped and logged.
    void InitCabintBasket();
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
};
