/*
 * Indexes the drawers by kind when the table is loaded and decides whether a drawer's two
 * conditions, a washer and another drawer, are met.
 */
#include "tables/cabinet_data.h"

#include "platform/log.h"
#include "tables/washer_data.h"

LoadStatus CabinetData::Init() {
    // Taken before the base Init: without the early return, a repeated call would find every Type
    // already in DrawersDic and log it as a duplicate.
    bool wasInited = m_inited;
    if (LoadStatus status = DataBase::Init(); !status) return status;
    if (wasInited) return LoadStatus::Ok();
    for (const CabinetItem& row : GetAllItem())
        if (!DrawersDic.emplace(row.Type, &row).second)
            engine::log::Error("CabinetData: a second drawer of kind " + row.Type + " (DrawerID " +
                               std::to_string(row.DrawerID) + ") is ignored");
    return LoadStatus::Ok();
}

// Only the two conditions count: UnlockGold is not looked at, and neither is whether the drawer is
// already unlocked.
bool CabinetData::CanUnlock(int drawerID) const {
    const CabinetItem* row = GetItem(drawerID);
    if (!row) return false;
    const WasherItem* washer = WasherData::Instance().GetItem(row->UnlockCondition);
    const CabinetItem* before = GetItem(row->Precondition);
    if (!washer || !before) {
        engine::log::Error("CabinetData: drawer " + std::to_string(drawerID) + " names washer " +
                           std::to_string(row->UnlockCondition) + " and drawer " +
                           std::to_string(row->Precondition) + ", which do not both exist");
        return false;
    }
    return washer->isUnlock() && before->isUnlock();
}
