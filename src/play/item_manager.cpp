#include "play/item_manager.h"

void ItemManager::SetPlayerData() {}

void ItemManager::SetBasketToCabinet(const TablewareItem* /*itemData*/, TablewareType /*wareType*/) {}
