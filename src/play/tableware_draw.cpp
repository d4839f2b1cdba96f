// The kind of a new basket, drawn against the baskets the routing has in play.
#include "play/item_manager.h"
#include "tables/tableware_data.h"

const TablewareItem* TablewareData::GetItemRandom() const {
    const ItemManager& items = ItemManager::Instance();
    return GetItemRandom(items.pupBasketNum, items.grayBasketNum);
}
