// A conditionally released basket comes into circulation on the wash rail.
#include <algorithm>

#include "play/basket_factory.h"
#include "play/play_state.h"
#include "state/game_data.h"
#include "tables/basket_data.h"
#include "tables/tableware_data.h"

void BasketData::UnlockEvent(PlayState& play, int unlockID) {
    auto it =
        std::find_if(ConditionalRelease.begin(), ConditionalRelease.end(),
                     [unlockID](const BasketDataItem* row) { return row && row->UnlockType == unlockID; });
    if (it == ConditionalRelease.end()) return;
    const BasketDataItem* row = *it;
    // Nothing is recorded until the rail takes the basket: after a refusal the row stays in
    // ConditionalRelease, so a later call with the same unlockID can still find it.
    if (!BasketFactory::AppendWashBasket(
            play, TablewareData::Instance().GetItemRandom(play.pupBasketNum(), play.grayBasketNum()), row))
        return;
    GameData::SetBasketNum(GameData::BasketNum() + 1);
    AppearBasket.push_back(row);
    row->SetIsAppear(true);
    // Last, since erasing invalidates the iterator; one call releases one row at most.
    ConditionalRelease.erase(it);
}
