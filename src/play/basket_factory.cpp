/*
 * Draws basket objects from the scene's pool and turns them into wash baskets on the rail. Each
 * function builds on the one before: a template lookup gives an object, its BasketItem is tied to
 * the play state, then it receives a load and a slot. A null result at one stage is handed up to
 * the caller.
 */
#include "play/basket_factory.h"

#include <string>

#include "framework/gameobject_pool.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "play/basket_item.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "play/rail_slots.h"
#include "tables/basket_data_item.h"
#include "tables/tableware_item.h"

engine::GameObject* BasketFactory::Take(std::string_view templateName) {
    GameobjectPool* pool = GameobjectPool::me.Get();
    if (!pool) {
        engine::log::Error("No object pool in the scene for \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    auto it = pool->spawnItemDic.find(templateName);
    if (it == pool->spawnItemDic.end() || !it->second) {
        engine::log::Error("SpawnItem has no template \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    return pool->GetObject(*it->second, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

BasketItem* BasketFactory::TakeBasket(PlayState& play) {
    engine::GameObject* object = Take(BasketTemplate);
    if (!object) return nullptr;
    BasketItem* basket = object->GetComponent<BasketItem>();
    if (!basket) {
        engine::log::Error("The basket template \"篓子\" carries no BasketItem");
        return nullptr;
    }
    // Must be set before InitItem, which counts the load through play. shared_from_this requires
    // the state to be owned by a shared_ptr already.
    basket->play = play.shared_from_this();
    return basket;
}

BasketItem* BasketFactory::AppendWashBasket(PlayState& play, const TablewareItem* tableware,
                                            const BasketDataItem* row) {
    if (!tableware) {
        engine::log::Error("A wash basket without a tableware row is skipped");
        return nullptr;
    }
    BasketItem* basket = TakeBasket(play);
    if (!basket) return nullptr;
    basket->InitItem(tableware, row);
    GameManager* game = play.Scene();
    engine::GameObject* rail = game ? game->m_WashBasketParent.Get() : nullptr;
    engine::Transform* t = basket->GetTransform();
    t->SetParent(rail ? rail->GetTransform() : nullptr, false);
    play.AppendWashBasket(basket);
    // The slot index is read after the append: with three baskets on the rail, the new one makes
    // four and takes slot 3.
    RailSlots::Place(t, static_cast<int>(play.WashBasket().size()) - 1);
    return basket;
}
