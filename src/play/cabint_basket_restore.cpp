// The waiting cabinet baskets come back from the save record: a routine of the save file that makes
// scene objects, so it is defined with the play loop.
#include <cstdint>
#include <string>
#include <vector>

#include "play/play_state.h"
#include "state/configer_manager.h"
#include "tables/game_types.h"
#include "tables/tableware_data.h"

namespace {

// Pieces of the saved baskets that did not come back, counted by cause so that a file of thousands of bad
// records makes a few lines, each naming the first record it concerns.
struct Dropped {
    int64_t pieces = 0;
    int records = 0;
    size_t first = 0;

    void Add(size_t record, int64_t count) {
        if (records++ == 0) first = record;
        pieces += count;
    }
};

}  // namespace

std::vector<CabinetWaitingPieces> ConfigerManager::InitCabintBasket(PlayState& items) {
    Dropped unknown, negative, railFull, looks;
    std::vector<CabinetWaitingPieces> overflow;
    const std::vector<basket>& saved = myInventory.CabintBasket;
    for (size_t i = 0; i < saved.size(); ++i) {
        const basket& b = saved[i];
        if (b.num <= 0) {
            if (b.num < 0) negative.Add(i, 0);
            continue;
        }
        const TablewareItem* row = TablewareData::Instance().GetItem(b.wareID);
        if (!row) {
            unknown.Add(i, b.num);
            continue;
        }
        TablewareType look = TablewareType::Normal;
        if (b.wareType == 1) look = TablewareType::Gold;
        if (b.wareType != 0 && b.wareType != 1) looks.Add(i, b.num);
        // Each call adds one piece, or refuses once a new basket would not fit on the rail: the loop ends
        // with the rail, whatever count the file claims.
        int added = 0;
        while (added < b.num && items.SetBasketToCabinet(row, look))
            ++added;
        if (added < b.num) {
            railFull.Add(i, b.num - added);
            overflow.push_back({row->DirtyID, static_cast<int>(look), b.num - added});
        }
    }
    const auto which = [&](const Dropped& d) {
        return " (saved baskets: " + std::to_string(d.records) + ", the first: basket " +
               std::to_string(d.first) + ", wareID " + std::to_string(saved[d.first].wareID) + ")";
    };
    if (unknown.records)
        ReportRestore("cabinet baskets of a tableware that is not in the table: " +
                      std::to_string(unknown.pieces) + " pieces dropped" + which(unknown));
    if (negative.records) ReportRestore("cabinet baskets with a negative count skipped" + which(negative));
    if (looks.records)
        ReportRestore("cabinet baskets with an unknown wareType: " + std::to_string(looks.pieces) +
                      " pieces kept as normal pieces" + which(looks));
    if (railFull.records)
        ReportRestore("the cabinet rail holds at most " + std::to_string(PlayState::kCabinetRailSlots) +
                      " baskets: " + std::to_string(railFull.pieces) +
                      " saved pieces wait for room (CabinetWaiting)" + which(railFull));
    return overflow;
}
