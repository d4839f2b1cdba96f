/*
 * Turns a slot number into a pose on the rail and puts baskets there, at once or by a tween.
 * SlotPosition is the single source of the spacing for both. In SlideFrom and PlaceAll a basket's
 * index in the vector is its slot, so the vector must be updated before they are called.
 */
#include "play/rail_slots.h"

#include "platform/game_object.h"
#include "platform/tween.h"
#include "play/basket_item.h"
#include "state/game_data.h"

glm::vec3 RailSlots::SlotPosition(int slot) {
    return glm::vec3(GameData::BasketSpace * static_cast<float>(slot), 0.0f, 0.0f);
}

void RailSlots::Orient(engine::Transform* basket) {
    if (!basket) return;
    basket->SetLocalEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    basket->SetLocalScale(glm::vec3(0.5f));
}

void RailSlots::Place(engine::Transform* basket, int slot) {
    if (!basket) return;
    basket->SetLocalPosition(SlotPosition(slot));
    Orient(basket);
}

void RailSlots::SlideTo(engine::Transform* basket, int slot) {
    if (basket) engine::DoLocalMove(basket, SlotPosition(slot), SlideSeconds);
}

void RailSlots::ArriveZ(engine::Transform* basket, std::function<void()> onComplete) {
    // Without a basket onComplete is dropped, not called.
    if (!basket) return;
    engine::DoLocalMoveZ(basket, 0.0f, SlideSeconds).OnComplete(std::move(onComplete));
}

void RailSlots::SlideFrom(const std::vector<engine::Ref<BasketItem>>& rail, int from) {
    // A negative from counts as 0, and one past the end moves nothing. An empty handle is skipped
    // but still takes up its slot.
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(rail.size()); ++i)
        if (BasketItem* b = rail[i].Get()) SlideTo(b->GetTransform(), i);
}

void RailSlots::PlaceAll(const std::vector<engine::Ref<BasketItem>>& rail) {
    for (int i = 0; i < static_cast<int>(rail.size()); ++i)
        if (BasketItem* b = rail[i].Get()) b->GetTransform()->SetLocalPosition(SlotPosition(i));
}
