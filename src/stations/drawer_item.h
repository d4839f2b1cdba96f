#pragma once
// One cabinet drawer: a fixed set of slots of one tableware kind. Bought by a two-second press once its
// washer and its preceding drawer are unlocked; a tap opens it for filing; at 80 % full it can be sold for
// the value of its pieces times the drawer's selling ratio. Scene references are set with the scene.
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/object.h"
#include "platform/pointer.h"
#include "tables/game_types.h"

class Cabint;
class CabintItem;
class CabinetItem;
struct dataList;

class PlayState;
class DrawerItem : public engine::Cloneable<DrawerItem>,
                   public engine::IPointerClickHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    void Awake() override;
    void Update() override;

    // Binds the drawer to its row and fills its slots from the saved record (nullptr: empty): the listed
    // pieces in order, from the first slot. What the drawer cannot hold (pieces past its slots, of another
    // kind or of no row) is dropped and logged; a locked drawer shows none of them.
    void Init(const dataList* record);
    // A saved record the drawer did not show at start-up joins what it holds now (the drawer is closed and
    // unlocked); what does not fit is dropped and logged, as at start-up.
    void TakeKept(const dataList& kept);
    // The drawer as the save file keeps it: the pieces of its filled slots in slot order, ids only.
    dataList SavedRecord() const;
    // Shows the price label once the drawer may be bought; never hides it.
    void UpdateUnlockType();
    void PointerDown();  // the purchase press
    void PointerUp();
    void Sell();
    void ShowSellBtn();
    void UpdateSpaceBar();

    void OnPointerClick(engine::PointerEventData& eventData) override;  // opens the drawer
    void OnPointerDown(engine::PointerEventData& /*eventData*/) override { PointerDown(); }
    void OnPointerUp(engine::PointerEventData& /*eventData*/) override { PointerUp(); }

    bool CanSell() const { return m_Space * 0.8 <= static_cast<double>(SpaceNum); }

    std::vector<engine::Ref<CabintItem>> FirstObj;  // the slots, in order (authored)
    engine::Ref<engine::GameObject> ani;            // animator: the open state is named like this drawer
    engine::Ref<Cabint> m_cabint;
    int m_Space = 0;
    int SpaceNum = 0;
    int SellGoldNum = 0;
    bool islock = true;
    std::vector<int> TablewareID;  // DirtyID of each stored piece, in filling order
    std::vector<int> WareType;     // TablewareType of each stored piece
    engine::Ref<engine::GameObject> SellBtn;
    Tableware m_type = Tableware::none;
    const CabinetItem* m_itemData = nullptr;
    float longPressTime = 0.0f;
    bool isLongPress = false;
    engine::Material* m_LockMaterial = nullptr;  // borrowed from lockBar's renderer
    engine::Ref<engine::GameObject> lockBar;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> UnlockNum;  // the price label under lockObj, found when created
    engine::Ref<engine::GameObject> spaceBar;   // fill bar sprite; its parent is shown and hidden with it
    engine::Ref<engine::GameObject> spaceText;

    std::shared_ptr<PlayState> play;  // set with the scene
private:
    bool AnyOpen() const;
    void CompleteUnlock();
    void RestoreSlots(const dataList& record);
};
