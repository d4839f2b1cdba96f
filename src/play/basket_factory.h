#pragma once
// Basket objects taken from the object pool and put on the wash rail, for the opening layout and for the
// events that add rail slots.
#include <string_view>

namespace engine {
class GameObject;
}
class BasketItem;
class BasketDataItem;
class PlayState;
class TablewareItem;

class BasketFactory {
public:
    static constexpr std::string_view BasketTemplate = "篓子";

    // An active object of the template from the pool, at the world origin with no rotation; nullptr (and an
    // error line) when the pool or the template is missing.
    static engine::GameObject* Take(std::string_view templateName);
    // A basket object from the pool with its BasketItem, given the play state it belongs to; nullptr
    // (logged) when either is missing.
    static BasketItem* TakeBasket(PlayState& play);
    // A new wash basket bound to (tableware, row) at the end of play's wash rail. nullptr (logged, nothing
    // changed) when the basket or the tableware row is missing.
    static BasketItem* AppendWashBasket(PlayState& play, const TablewareItem* tableware,
                                        const BasketDataItem* row);
};
