#pragma once
// A station's LockFeel, set up from the station's own component: the lock flag and the table row whose
// UnlockGold is the price are read through member pointers, so every station reads them the same way.
#include <string>
#include <utility>

#include "content/kit.h"
#include "content/lock_feel.h"
#include "platform/game_object.h"

namespace content::build {

template <class Item, class Row>
LockFeel* AddLockFeel(engine::GameObject* object, const Kit& kit, std::string priceLabel, bool Item::*locked,
                      Row* Item::*row) {
    auto* feel = object->AddComponent<LockFeel>();
    // The object is the template's copy at the time of the call: each copy reads its own station.
    feel->locked = [locked](engine::GameObject& self) {
        const auto* item = self.GetComponent<Item>();
        return item && item->*locked;
    };
    feel->price = [row](engine::GameObject& self) {
        const auto* item = self.GetComponent<Item>();
        return item && item->*row ? (item->*row)->UnlockGold : 0;
    };
    feel->priceLabel = std::move(priceLabel);
    feel->star = kit.star;
    feel->quad = kit.quad;
    feel->plate = kit.plate;
    return feel;
}

}  // namespace content::build
