#pragma once
#include <string_view>

#include "tables/data_base.h"
#include "tables/tableware_item.h"

class TablewareData : public DataBase<TablewareItem, TablewareData> {
public:
    static constexpr std::string_view kTableName = "TablewareData";
    // Draws the kind of a new basket by the probability row in force. A kind that needs a purple or gray
    // dishwasher is drawn again while as many baskets of that colour are in play (pupBaskets, grayBaskets)
    // as such washers are unlocked. After kMaxDraws refused draws the first row that fits any washer is
    // returned (logged), so a table that leaves no weight on such a kind cannot hang the game. nullptr
    // only for an empty table.
    const TablewareItem* GetItemRandom(int pupBaskets, int grayBaskets) const;
    // The draw for the baskets in play now. Those are counted by the play state (PlayState), so this one is
    // defined with the play loop.
    const TablewareItem* GetItemRandom() const;

    static constexpr int kMaxDraws = 64;
};
