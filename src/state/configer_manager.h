#pragma once
// The cabinet inventory: held in memory, read from "<storage>/game_SaveGame/Inventory.txt" at start-up and
// rewritten on every pause and quit.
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
    // Rebuilds the waiting cabinet baskets from the record, one piece at a time.
    void InitCabintBasket();

    // The save file's bytes for an inventory, and the inventory of a file's bytes (error text, or empty).
    static std::string Encode(const PlayerData& data);
    static std::string Decode(std::string_view bytes, PlayerData& into);

    static std::filesystem::path SaveDirectory();  // <storage>/game_SaveGame
    static std::filesystem::path SaveFile();       // <storage>/game_SaveGame/Inventory.txt

    PlayerData myInventory;
};
