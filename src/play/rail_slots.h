#pragma once
// Where a basket stands on a rail: slot i is local (BasketSpace * i, 0, 0) under the rail's node, turned 90
// degrees about the vertical axis, at half scale. A slide to a new slot takes half a second.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/object.h"

namespace engine {
class Transform;
}
class BasketItem;

class RailSlots {
public:
    static constexpr float SlideSeconds = 0.5f;

    static glm::vec3 SlotPosition(int slot);
    // Local pose of slot `slot` at once (the transform should already be under the rail's node).
    static void Place(engine::Transform* basket, int slot);
    // Rotation and scale of a rail basket, position left alone.
    static void Orient(engine::Transform* basket);
    // Tweens the local position to the slot.
    static void SlideTo(engine::Transform* basket, int slot);
    // Tweens the local z to 0 (an arrival from behind the rail); onComplete runs when it lands, not when
    // the basket is destroyed first.
    static void ArriveZ(engine::Transform* basket, std::function<void()> onComplete);
    // Every basket from index `from` to the end slides to the slot of its index.
    static void SlideFrom(const std::vector<engine::Ref<BasketItem>>& rail, int from);
    // Every basket stands in the slot of its index at once.
    static void PlaceAll(const std::vector<engine::Ref<BasketItem>>& rail);
};
