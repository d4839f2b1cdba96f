/*
 * Sorts the table's rows into release lists once, then moves baskets from hidden to circulating
 * one at a time.
 */
#include "tables/basket_data.h"

#include "platform/log.h"
#include "state/stored_ranges.h"

LoadStatus BasketData::Init() {
    // Read before the base call, which sets m_inited itself; without it a repeated Init would
    // append every row again.
    bool wasInited = m_inited;
    if (LoadStatus status = DataBase::Init(); !status) return status;
    if (wasInited) return LoadStatus::Ok();
    StoredRanges::Instance().SetBasketRows(GetAllCount());
    for (const BasketDataItem& row : GetAllItem()) {
        if (row.isAppear())
            AppearBasket.push_back(&row);
        else if (row.Released(BasketRelease::ByLevelEvent))
            HideBasket.push_back(&row);
        else
            ConditionalRelease.push_back(&row);
    }
    return LoadStatus::Ok();
}

const BasketDataItem* BasketData::BasketAppear() {
    if (HideBasket.empty()) {
        engine::log::Error("There is no hidden basket left to release");
        return nullptr;
    }
    const BasketDataItem* row = HideBasket.front();
    // The flag is stored, so the next start sorts this row into AppearBasket.
    row->SetIsAppear(true);
    AppearBasket.push_back(row);
    HideBasket.erase(HideBasket.begin());
    return row;
}
