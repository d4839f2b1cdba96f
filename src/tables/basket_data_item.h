#pragma once
// One basket that can be in circulation: a row of "BasketData" (key BasketNum).
#include <string>
#include <vector>

#include "tables/game_types.h"
#include "tables/table_field.h"

class BasketDataItem {
public:
    int BasketNum = 0;   // key
    int UnlockGold = 0;  // price of the long-press unlock; 0: free
    int UnlockType = 0;  // a BasketRelease, or v: released by BasketData::UnlockEvent(v)
    std::string Describe;

    int Key() const { return BasketNum; }
    static const std::vector<TableField<BasketDataItem>>& Fields();
    bool Released(BasketRelease release) const { return UnlockType == static_cast<int>(release); }

    // True when UnlockGold is 0, else the stored "<BasketNum>_unlock" flag.
    bool isUnlock() const;
    void SetIsUnlock(bool value) const;
    // True when UnlockType is 0, else the stored "<BasketNum>_Appear" flag.
    bool isAppear() const;
    void SetIsAppear(bool value) const;
};
