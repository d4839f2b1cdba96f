#pragma once
// The routing of baskets between the rails and the stations. (Partial: only what the tables and the save
// file need yet; the routing itself comes with the play loop.)
#include "framework/singleton.h"
#include "tables/game_types.h"

class TablewareItem;

class ItemManager : public Singleton<ItemManager> {
  public:
    // Copies the drawers and the cabinet rail into the save record (ConfigerManager::myInventory).
    // Partial: leaves the record as it is.
    void SetPlayerData();
    // Adds one piece of that kind and look to a cabinet basket. Partial: does nothing yet.
    void SetBasketToCabinet(const TablewareItem* itemData, TablewareType wareType);

    int pupBasketNum = 0;   // baskets in play whose load needs a purple washer
    int grayBasketNum = 0;  // the same for the gray washer
};
