/*
 * Binds the table's column names to the row's members and keeps the unlock state outside the row,
 * in GameDataManager. Reading and writing that state must build the same key from Name.
 */
#include "tables/tableware_item.h"

#include "state/game_data_manager.h"

// Built on the first call and shared by later ones, so the returned reference stays valid.
const std::vector<TableField<TablewareItem>>& TablewareItem::Fields() {
    static const std::vector<TableField<TablewareItem>> fields = {
        TableColumn<&TablewareItem::Name>("Name"),
        TableColumn<&TablewareItem::DirtyID>("DirtyID"),
        TableColumn<&TablewareItem::DisinID>("DisinID"),
        TableColumn<&TablewareItem::CleanID>("CleanID"),
        TableColumn<&TablewareItem::InitialNum>("InitialNum"),
        TableColumn<&TablewareItem::AppearCondition>("AppearCondition"),
        TableColumn<&TablewareItem::WashType>("WashType"),
        TableColumn<&TablewareItem::DisinType>("DisinType"),
        TableColumn<&TablewareItem::DisinTime>("DisinTime"),
        TableColumn<&TablewareItem::RewardNum>("RewardNum"),
        TableColumn<&TablewareItem::PlacementType>("PlacementType"),
        TableColumn<&TablewareItem::SpaceUsage>("SpaceUsage"),
        TableColumn<&TablewareItem::WashTime>("WashTime"),
        TableColumn<&TablewareItem::Gold>("Gold"),
        TableColumn<&TablewareItem::GoldCondition>("GoldCondition"),
        TableColumn<&TablewareItem::sellGold>("sellGold"),
    };
    return fields;
}

// The flag is keyed by Name, not DirtyID: rows with equal names share it, and a renamed row no
// longer finds its stored one.
bool TablewareItem::isUnlock() const {
    return AppearCondition == 0 || GameDataManager::GetBool(Name + "_unlock", false);
}

// Const because only the store changes. Writing false to a row whose AppearCondition is 0 does not
// lock it, since isUnlock never reads the flag there.
void TablewareItem::SetIsUnlock(bool value) const {
    GameDataManager::SetBool(Name + "_unlock", value);
}
