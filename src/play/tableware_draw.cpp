// The kind of a new basket, drawn against the baskets the play scene has in play.
#include "play/game_manager.h"
#include "play/play_state.h"
#include "tables/tableware_data.h"

const TablewareItem* TablewareData::GetItemRandom() const {
    // Play's own draws pass the counts of their state; this form is for callers without one.
    const GameManager* game = GameManager::Instance();
    const PlayState* play = game ? game->play.get() : nullptr;
    return GetItemRandom(play ? play->pupBasketNum() : 0, play ? play->grayBasketNum() : 0);
}
