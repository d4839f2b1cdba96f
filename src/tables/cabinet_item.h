#pragma once
// One cabinet drawer: a row of "CabinetData" (key DrawerID).
#include <string>
#include <vector>

#include "tables/table_field.h"

class CabinetItem {
public:
    int DrawerID = 0;         // key
    std::string Type;         // the drawer's kind as a Tableware member name ("disc", "cup", ...)
    std::string Name;         // display name (log lines only)
    int UnlockCondition = 0;  // WasherID that must be unlocked first
    int Precondition = 0;     // DrawerID that must be unlocked first
    int UnlockGold = 0;
    float SellingRatio = 0.0f;

    int Key() const { return DrawerID; }
    static const std::vector<TableField<CabinetItem>>& Fields();

    // True when UnlockCondition and Precondition are both 0, else the stored "Cabinet_<DrawerID>_isUnlock"
    // flag.
    bool isUnlock() const;
    void SetIsUnlock(bool value) const;
};
