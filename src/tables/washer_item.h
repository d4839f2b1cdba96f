#pragma once
// One dishwasher of the wash area: a row of "WasherData" (key WasherID); row i is dishwasher i.
#include <string>
#include <vector>

#include "tables/game_types.h"
#include "tables/table_field.h"

class WasherItem {
public:
    std::string Name;
    int WasherID = 0;  // key; becomes GameData::UnlockStage when the washer is unlocked
    int Type = 0;      // its WasherColor
    int AppearCondition = 0;
    int UnlockGold = 0;
    int WashTime = 0;
    int NeedAdvertise = 0;

    int Key() const { return WasherID; }
    static const std::vector<TableField<WasherItem>>& Fields();
    ::WasherColor Color() const { return static_cast<::WasherColor>(Type); }
    // Unlocked from the start, without a stored flag: AppearCondition 1 and UnlockGold 0.
    bool StartsUnlocked() const { return AppearCondition == 1 && UnlockGold == 0; }

    // True when AppearCondition is 1 and UnlockGold 0 (unlocked from the start), else the stored
    // "<WasherID>_unlock" flag. Writing true also makes this washer's id the probability stage.
    bool isUnlock() const;
    void SetIsUnlock(bool value) const;
};
