#pragma once
#include <string_view>

#include "tables/data_base.h"
#include "tables/washer_item.h"

class WasherData : public DataBase<WasherItem, WasherData> {
public:
    static constexpr std::string_view kTableName = "WasherData";
    // Washers are bought in table order: true when the row just before washerID's is unlocked. The first row
    // is never offered (it must be unlocked from the start); an unknown id is not either.
    bool CanUnlock(int washerID) const;
};
