/*
 * Binds the washer table's columns to the row's members and keeps the unlock flag in
 * GameDataManager, under a key made from WasherID: washer 3 uses "3_unlock".
 */
#include "tables/washer_item.h"

#include "state/game_data.h"
#include "state/game_data_manager.h"

const std::vector<TableField<WasherItem>>& WasherItem::Fields() {
    static const std::vector<TableField<WasherItem>> fields = {
        TableColumn<&WasherItem::Name>("Name"),
        TableColumn<&WasherItem::WasherID>("WasherID"),
        TableColumn<&WasherItem::Type>("Type"),
        TableColumn<&WasherItem::AppearCondition>("AppearCondition"),
        TableColumn<&WasherItem::UnlockGold>("UnlockGold"),
        TableColumn<&WasherItem::WashTime>("WashTime"),
        TableColumn<&WasherItem::NeedAdvertise>("NeedAdvertise"),
    };
    return fields;
}

bool WasherItem::isUnlock() const {
    if (StartsUnlocked()) return true;
    return GameDataManager::GetBool(std::to_string(WasherID) + "_unlock", false);
}

void WasherItem::SetIsUnlock(bool value) const {
    GameDataManager::SetBool(std::to_string(WasherID) + "_unlock", value);
    // Only unlocking passes the id on as the stage; writing false clears the flag and leaves the
    // stage as it was.
    if (value) GameData::SetUnlockStage(WasherID);
}
