#pragma once
// One disinfection machine: a row of "DisinData" (key DisinID); row i is machine i of the area.
#include <string>
#include <vector>

#include "tables/table_field.h"

class DisinItem {
public:
    std::string Name;
    int DisinID = 0;  // key; DisinData::kSecondAreaMachine also drives the area's two scroll buttons
    int PortNum = 0;
    int UnlockCondition = 0;
    int UnlockGold = 0;
    int UnlockType = 0;
    float MultiplyNum = 0.0f;  // sterilizer speed factor once six disinfections were started

    int Key() const { return DisinID; }
    static const std::vector<TableField<DisinItem>>& Fields();

    // True when UnlockCondition and UnlockGold are both 0, else the stored "<DisinID>_unlock" flag.
    bool isUnlock() const;
    void SetIsUnlock(bool value) const;
};
