#pragma once
// Pieces the full cabinet rail could not take yet. They are the player's (the cabinet's first plates, a
// piece collected the moment the cabinet opened), so they are kept in the preference store, outside the
// save file whose format older games read, and join the rail as baskets leave it.
#include <string>
#include <vector>

struct CabinetWaitingPieces {
    int wareID = 0;    // the tableware row (DirtyID)
    int wareType = 0;  // TablewareType
    int num = 0;
    bool operator==(const CabinetWaitingPieces&) const = default;
};

namespace cabinet_waiting {

// "101:0:30|109:1:1". An entry that does not read as three numbers with a positive count is left out and
// named in errors (one line each), so a damaged entry costs only itself.
std::vector<CabinetWaitingPieces> Parse(const std::string& text, std::vector<std::string>* errors = nullptr);
std::string Format(const std::vector<CabinetWaitingPieces>& pieces);

// The list in the store (GameData::CabinetWaiting), damaged entries logged at error level.
std::vector<CabinetWaitingPieces> Read();
void Write(const std::vector<CabinetWaitingPieces>& pieces);
// Adds num pieces of that row and look, joining an entry of the same row and look.
void Keep(int wareID, int wareType, int num);
// Every piece waiting, of every entry.
long Count();

}  // namespace cabinet_waiting
