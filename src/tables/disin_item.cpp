/*
 * Binds the machine table's columns to the row's members and keeps the unlock state outside the
 * row, in GameDataManager under a key built from DisinID. Rows can therefore stay const while
 * their state changes.
 */
#include "tables/disin_item.h"

#include "state/game_data_manager.h"

const std::vector<TableField<DisinItem>>& DisinItem::Fields() {
    static const std::vector<TableField<DisinItem>> fields = {
        TableColumn<&DisinItem::Name>("Name"),
        TableColumn<&DisinItem::DisinID>("DisinID"),
        TableColumn<&DisinItem::PortNum>("PortNum"),
        TableColumn<&DisinItem::UnlockCondition>("UnlockCondition"),
        TableColumn<&DisinItem::UnlockGold>("UnlockGold"),
        TableColumn<&DisinItem::UnlockType>("UnlockType"),
        TableColumn<&DisinItem::MultiplyNum>("MultiplyNum"),
    };
    return fields;
}

bool DisinItem::isUnlock() const {
    if (UnlockCondition == 0 && UnlockGold == 0) return true;
    return GameDataManager::GetBool(std::to_string(DisinID) + "_unlock", false);
}

// The key must match the one isUnlock reads, for example "614_unlock". For a machine without
// conditions the stored flag is not consulted.
void DisinItem::SetIsUnlock(bool value) const {
    GameDataManager::SetBool(std::to_string(DisinID) + "_unlock", value);
}
