/*
 * Maps a basket row to its table columns and keeps its unlocked and appeared flags in
 * GameDataManager under keys built from BasketNum, so basket 7 uses "7_unlock" and "7_Appear".
 */
#include "tables/basket_data_item.h"

#include "state/game_data_manager.h"

const std::vector<TableField<BasketDataItem>>& BasketDataItem::Fields() {
    static const std::vector<TableField<BasketDataItem>> fields = {
        TableColumn<&BasketDataItem::BasketNum>("BasketNum"),
        TableColumn<&BasketDataItem::UnlockGold>("UnlockGold"),
        TableColumn<&BasketDataItem::UnlockType>("UnlockType"),
        TableColumn<&BasketDataItem::Describe>("Describe"),
    };
    return fields;
}

bool BasketDataItem::isUnlock() const {
    return UnlockGold == 0 || GameDataManager::GetBool(std::to_string(BasketNum) + "_unlock", false);
}
// The row itself does not change, which is why the setter can be const; for a free basket isUnlock
// stays true whatever is stored.
void BasketDataItem::SetIsUnlock(bool value) const {
    GameDataManager::SetBool(std::to_string(BasketNum) + "_unlock", value);
}
bool BasketDataItem::isAppear() const {
    return Released(BasketRelease::FromStart) ||
           GameDataManager::GetBool(std::to_string(BasketNum) + "_Appear", false);
}
void BasketDataItem::SetIsAppear(bool value) const {
    GameDataManager::SetBool(std::to_string(BasketNum) + "_Appear", value);
}
