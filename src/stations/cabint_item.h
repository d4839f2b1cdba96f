#pragma once
// One slot of a cabinet drawer. While its drawer is open and a cabinet basket of its kind is selected, a
// press on the empty slot, or a held finger sliding onto it, files one piece from the basket. Slots may be
// chained: the next slot of a chain opens only after this one was filled and the finger lifted, and only
// while it is empty. A slot holds at most one piece, until its drawer is sold.
#include <memory>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/pointer.h"
#include "tables/game_types.h"

class DrawerItem;

class PlayState;
class CabintItem : public engine::Cloneable<CabintItem>,
                   public engine::IPointerDownHandler,
                   public engine::IPointerEnterHandler {
public:
    void Update() override;

    // Empty (show false) or filled with the stored piece ID in the given look.
    void Init(bool show, int ID, TablewareType tablewareType);
    bool CanPut() const;
    void ShowTableWare();  // one piece from the selected cabinet basket into this slot

    bool IsFilled() const { return m_filled; }
    int PieceID() const { return m_pieceID; }      // DirtyID of the piece held, 0 when empty
    int PieceType() const { return m_pieceType; }  // its TablewareType, 0 when empty

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;

    Tableware m_type = Tableware::none;  // authored
    engine::Ref<engine::GameObject> m_collider;
    engine::Ref<engine::GameObject> m_tableware;
    engine::Ref<engine::GameObject> GoldWare;  // found as "金<m_tableware name>" when not authored
    engine::Ref<DrawerItem> m_Drawer;
    engine::Ref<CabintItem> m_NextItem;
    bool isTigger = false;

    std::shared_ptr<PlayState> play;  // set with the scene
private:
    void Fill();
    void FindGoldWare();

    bool m_filled = false;
    int m_pieceID = 0;
    int m_pieceType = 0;
};
