#pragma once
// One dishwasher of the wash area. Locked until bought by a two-second press; an idle, unlocked washer
// takes the selected wash basket's load on a tap, washes it (510 ms for the load to land, 1.5 s for the
// door, then the wash time on the ring) and sends the clean load to the disinfection rail on the next tap.
// From a level on it breaks down and is repaired by a paid tap. Scene references are set with the scene.
#include <memory>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/object.h"
#include "platform/pointer.h"
#include "platform/task.h"
#include "play/station_roles.h"
#include "tables/game_types.h"

class BasketItem;
class PlayState;
class TablewareItem;
class WasherItem;

class DishwasherItem : public engine::Cloneable<DishwasherItem>,
                       public engine::IPointerClickHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public IDishwasher {
public:
    void Awake() override;
    void Update() override;

    void InitItem(const WasherItem* itemData, engine::Ref<engine::GameObject> basketParent);
    // Shows the price label once the washer before it in the table is unlocked; never hides it.
    void UpdateUnlockType();
    bool CanBreakDown() const override;
    void Malfunction() override;
    // The wash start, a task on this washer: the load jumps in, and 510 ms later the door closes and the
    // timed wash begins.
    engine::Task OnUseWasher();
    void AfterWasher();  // the clean load goes on to the disinfection rail

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    bool m_Islock = true;
    float longPressTime = 0.0f;
    bool isLongPress = false;
    bool isUnlocking = false;
    bool m_OnUse = false;
    bool m_AfterUse = false;
    float m_UseTime = 0.0f;
    engine::Material* m_Material = nullptr;      // progress ring; borrowed from useBar's renderer
    engine::Material* m_LockMaterial = nullptr;  // lock ring; borrowed from lockBar's renderer
    engine::Ref<BasketItem> basketOnWash;
    engine::Ref<engine::GameObject> disinBasketParent;
    bool OnMalfunction = false;
    engine::Ref<engine::GameObject> ani;  // animator: "新洗碗机开门", "新洗碗机关门", "新洗碗机错误"
    engine::Ref<engine::GameObject> lockBar;
    engine::Ref<engine::GameObject> useBar;
    engine::Ref<engine::GameObject> m_GoldTxt;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> moveTarget;  // its first child is the load's pile
    const WasherItem* m_ItemData = nullptr;
    engine::Ref<engine::GameObject> Water;
    engine::Ref<engine::GameObject> BrokenEffect;
    engine::Ref<engine::GameObject> m_BrokenTxt;
    engine::Ref<engine::GameObject> RepairEffect;
    engine::Ref<engine::GameObject> RepairAni;  // animator: "扳手动画"
    const TablewareItem* washItem = nullptr;
    TablewareType wareType = TablewareType::Normal;
    int MaintainNum = 0;
    bool washing = false;
    int washTime = 0;
    std::shared_ptr<PlayState> play;  // set with the scene

private:
    void ShowBreakdown();
    void Repair();
    void StartWash();
    void CompleteUnlock();
};
