#pragma once
#include <map>
#include <string>
#include <string_view>

#include "tables/cabinet_item.h"
#include "tables/data_base.h"

class CabinetData : public DataBase<CabinetItem, CabinetData> {
public:
    static constexpr std::string_view kTableName = "CabinetData";
    // The base Init, then DrawersDic from every row's Type (a repeated Type keeps the first row, logged).
    LoadStatus Init();
    // The washer named by the drawer's UnlockCondition and the drawer named by its Precondition are both
    // unlocked. A row that names no existing row reads as not unlockable (logged).
    bool CanUnlock(int drawerID) const;

    std::map<std::string, const CabinetItem*, std::less<>> DrawersDic;
};
