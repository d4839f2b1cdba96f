#pragma once
// A basket carrying one kind of tableware through the scullery: a wash basket on the wash rail (possibly
// locked until bought by a two-second press), a disinfection basket after its load was washed, or a cabinet
// basket collecting disinfected pieces for the drawers. MoveTableware is the one way tableware leaves a
// basket. The behaviour sits on the pool's basket template "篓子", so it finds its parts by child name when
// created: "useBar" (lock ring), "m_GoldTxt" (price), "FlyEffect", "OuterContour", "body", "body2",
// "wareIcon", and every pile (a child carrying a PileItem, named "<Name>堆叠").
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/object.h"
#include "platform/pointer.h"
#include "tables/game_types.h"

class TablewareItem;
class BasketDataItem;
class PlayState;

class BasketItem : public engine::Cloneable<BasketItem>,
                   public engine::IPointerClickHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    // A release further than this share of the screen's long side from its press was a drag, not a tap.
    static constexpr float kTapSlop = 0.015f;

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    // A wash basket with a full dirty load; basketdata (the rail slot's row) may be absent.
    void InitItem(const TablewareItem* itemData, const BasketDataItem* basketdata);
    static TablewareType GetTablewareType(const TablewareItem* itemData);
    void SetBasketColor(bool isblue);
    void DisinInit();  // the washed load comes back as a disinfection basket
    void CabinetInit(const TablewareItem* itemData, TablewareType wareType);  // one piece
    // The selected look only; the play state keeps the selections.
    void SelectBasket(bool onSelect);
    // One piece to the sterilizer port moveTarget.
    void OnDisin(engine::GameObject* moveTarget);
    // moveType 1: the whole load into a dishwasher; 2: one piece into a sterilizer; 3: one piece into a
    // drawer slot; anything else does nothing.
    void MoveTableware(engine::GameObject* moveTarget, int moveType);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // Hands a press on to whatever lies under the basket (its rail), so dragging works across baskets.
    void PassEvent(engine::PointerEventData& eventData);

    bool m_OnSelect = false;
    bool m_Islock = false;
    BasketType m_BasketType = BasketType::None;
    float longPressTime = 0.0f;
    bool isLongPress = false;
    bool isUnlocking = false;  // just bought: the tap that ends the buying press is ignored
    Tableware m_type = Tableware::none;
    const TablewareItem* m_ItemData = nullptr;  // a table row: lives as long as its store
    int m_TablewareNum = 10;
    const BasketDataItem* m_basketData = nullptr;
    engine::Ref<engine::GameObject> useBar;
    engine::Ref<engine::GameObject> m_GoldTxt;
    engine::Ref<engine::GameObject> FlyEffect;
    engine::Ref<engine::GameObject> OuterContour;
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::GameObject> body2;
    engine::Ref<engine::GameObject> wareIcon;
    std::vector<engine::Ref<engine::GameObject>> TablewareList;
    engine::Ref<engine::GameObject> DirtyTableware;
    TablewareType m_WareType = TablewareType::Normal;
    std::shared_ptr<PlayState> play;  // given by BasketFactory when the basket is taken from the pool
    // Borrowed from renderers inside this basket, which live as long as it does.
    engine::Material* m_Material = nullptr;
    std::vector<engine::Material*> m_OutLineMat;

private:
    // Shows the pile for the load (the one named "<Name>堆叠") in a look and hides the others.
    void ShowPile(int look, TablewareType wareType);
    void ShowLock(bool locked);
    void CompletePurchase();
};
