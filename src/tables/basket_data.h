#pragma once
#include <string_view>
#include <vector>

#include "tables/basket_data_item.h"
#include "tables/data_base.h"

class PlayState;

class BasketData : public DataBase<BasketDataItem, BasketData> {
public:
    static constexpr std::string_view kTableName = "BasketData";
    // The base Init, then every row into exactly one of the three lists (by its persistent appearance flag).
    LoadStatus Init();
    // Releases the first hidden basket: marks it appeared, moves it to AppearBasket and returns it;
    // nullptr (and an error line) when none is left.
    const BasketDataItem* BasketAppear();
    // Releases the first conditionally released basket with UnlockType unlockID onto play's wash rail.
    // Makes scene objects, so it is defined with the play loop.
    void UnlockEvent(PlayState& play, int unlockID);

    std::vector<const BasketDataItem*> HideBasket;          // UnlockType 1, not yet released, table order
    std::vector<const BasketDataItem*> AppearBasket;        // in circulation, in order of release
    std::vector<const BasketDataItem*> ConditionalRelease;  // other UnlockTypes, not yet released
};
