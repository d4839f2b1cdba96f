/*
 * Maps a drawer row to its table columns and stores its unlocked flag in GameDataManager under a
 * key built from DrawerID.
 */
#include "tables/cabinet_item.h"

#include "state/game_data_manager.h"

const std::vector<TableField<CabinetItem>>& CabinetItem::Fields() {
    static const std::vector<TableField<CabinetItem>> fields = {
        TableColumn<&CabinetItem::DrawerID>("DrawerID"),
        TableColumn<&CabinetItem::Type>("Type"),
        TableColumn<&CabinetItem::Name>("Name"),
        TableColumn<&CabinetItem::UnlockCondition>("UnlockCondition"),
        TableColumn<&CabinetItem::Precondition>("Precondition"),
        TableColumn<&CabinetItem::UnlockGold>("UnlockGold"),
        TableColumn<&CabinetItem::SellingRatio>("SellingRatio"),
    };
    return fields;
}

bool CabinetItem::isUnlock() const {
    // Both must be 0 for a drawer to be open from the start: drawer 3 with UnlockCondition 2 and
    // Precondition 0 still depends on "Cabinet_3_isUnlock".
    if (UnlockCondition == 0 && Precondition == 0) return true;
    return GameDataManager::GetBool("Cabinet_" + std::to_string(DrawerID) + "_isUnlock", false);
}

void CabinetItem::SetIsUnlock(bool value) const {
    GameDataManager::SetBool("Cabinet_" + std::to_string(DrawerID) + "_isUnlock", value);
}
