#pragma once
// One kind of tableware: a row of "TablewareData" (key DirtyID).
#include <string>
#include <vector>

#include "tables/game_types.h"
#include "tables/table_field.h"

class TablewareItem {
public:
    std::string Name;  // the kind's object name; its pile is "<Name>堆叠", its icon "<Name>icon"
    int DirtyID = 0;   // key; what the save file records for a piece
    int DisinID = 0;
    int CleanID = 0;     // cabinet baskets of equal CleanID merge; drawer slots pick their model by it
    int InitialNum = 0;  // pieces in one basket
    int AppearCondition = 0;
    int WashType = 0;   // the WasherColor the load needs: Ordinary fits any dishwasher
    int DisinType = 0;  // neighbouring sterilizer ports one piece takes
    int DisinTime = 0;  // seconds before any speed-up
    int RewardNum = 0;  // gold of one normal piece
    int PlacementType = 0;
    int SpaceUsage = 0;
    int WashTime = 0;            // seconds
    float Gold = 0.0f;           // chance 0-1 that a basket holds gold pieces
    float GoldCondition = 0.0f;  // lowest level at which gold pieces turn up
    float sellGold = 0.0f;       // RewardNum multiplier of a gold piece

    int Key() const { return DirtyID; }
    static const std::vector<TableField<TablewareItem>>& Fields();
    ::WasherColor WashColor() const { return static_cast<::WasherColor>(WashType); }

    // True when AppearCondition is 0, else the stored "<Name>_unlock" flag.
    bool isUnlock() const;
    void SetIsUnlock(bool value) const;
};
