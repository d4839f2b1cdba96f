#pragma once
// One level: a row of "LevelData" (key Level).
#include <string>
#include <vector>

#include "tables/game_types.h"
#include "tables/table_field.h"

class LevelItem {
public:
    int Level = 0;          // key
    int Experience = 0;     // needed to leave this level
    std::string IconName;   // award icons "a|b"
    int EventNum = 0;       // the LevelEvent carried out when the player leaves this level
    std::string UnlockNum;  // counts of the event "n|m"
    std::string Describe;

    int Key() const { return Level; }
    static const std::vector<TableField<LevelItem>>& Fields();
    ::LevelEvent Event() const { return static_cast<::LevelEvent>(EventNum); }
    std::vector<std::string> IconNames() const;
    std::vector<int> UnlockNums() const;
};
