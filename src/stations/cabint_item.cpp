#include "stations/cabint_item.h"

#include <algorithm>
#include <string>

#include "platform/log.h"
#include "play/basket_item.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "play/station_services.h"
#include "state/game_data.h"
#include "stations/drawer_item.h"
#include "tables/tableware_item.h"
#include "tables/tableware_kinds.h"
#include "tutorial/guide_event.h"

namespace {

// Hides every switched child but one; an index outside the range hides them all. A negative
// childrenSwitched means all children, while a count of 3 on a piece with 5 leaves the last two as
// they are.
void ShowOnly(engine::GameObject* piece, int childToShow, int childrenSwitched) {
    if (!piece) return;
    const int n =
        childrenSwitched < 0 ? piece->ChildCount() : std::min(childrenSwitched, piece->ChildCount());
    for (int i = 0; i < n; ++i)
        piece->Child(i)->SetActive(i == childToShow);
}

// Which variant of a cup or cutlery piece a filed piece shows, by the basket row's CleanID.
void ApplyFillingVariant(engine::GameObject* piece, Tableware kind, int cleanID) {
    if (kind == Tableware::cutlery) ShowOnly(piece, FilledVariant(kind, cleanID), 3);
    if (kind == Tableware::cup) ShowOnly(piece, FilledVariant(kind, cleanID), 2);
}

// The same choice for a piece restored from the save, by its stored DirtyID; an unknown id shows none.
void ApplyRestoringVariant(engine::GameObject* piece, Tableware kind, int id) {
    if (kind != Tableware::cutlery && kind != Tableware::cup) return;
    ShowOnly(piece, RestoredVariant(kind, id), -1);
}

std::shared_ptr<engine::Texture> LookTexture(const std::shared_ptr<PlayState>& play, TablewareType type) {
    GameManager* gm = SceneOf(play);
    if (!gm) return nullptr;
    return type == TablewareType::Gold ? gm->goldTex : gm->clearTex;
}

}  // namespace

void CabintItem::FindGoldWare() {
    // A GoldWare that is authored or already found is kept, so the search stops once it has
    // succeeded.
    if (GoldWare || !m_tableware) return;
    if (engine::Transform* gold = GetTransform()->Find("金" + m_tableware->Name())) GoldWare = gold->Owner();
}

void CabintItem::Init(bool show, int ID, TablewareType tablewareType) {
    if (!m_collider) engine::log::Error(GetGameObject()->Name() + " " + std::to_string(ID));
    stations::Show(m_collider, !show);
    stations::Show(m_tableware, show);
    FindGoldWare();
    stations::Show(GoldWare, show);
    m_filled = show;
    m_pieceID = show ? ID : 0;
    m_pieceType = show ? static_cast<int>(tablewareType) : 0;

    if (!show) {
        if (isTigger) {
            isTigger = false;
            stations::Show(m_collider, false);
            if (m_NextItem) m_NextItem->isTigger = true;
        } else if (m_type == Tableware::cutlery) {
            if (m_NextItem) m_NextItem->isTigger = true;
        }
        return;
    }

    engine::GameObject* shown = nullptr;
    if (tablewareType == TablewareType::Gold) {
        stations::Show(GoldWare, true);
        stations::Show(m_tableware, false);
        shown = GoldWare.Get();
    } else {
        stations::Show(GoldWare, false);
        stations::Show(m_tableware, true);
        shown = m_tableware.Get();
    }
    stations::Retexture(shown, LookTexture(play, tablewareType));
    ApplyRestoringVariant(shown, m_type, ID);
}

bool CabintItem::CanPut() const {
    BasketItem* basket = play ? play->m_CabintSelectBasket() : nullptr;
    return basket && basket->m_type == m_type;
}

void CabintItem::Fill() {
    if (isTigger || m_filled || !CanPut()) return;
    isTigger = true;
    // The piece leaves its basket for the drawer in one step (with the waiting pieces that take the slot
    // its basket may leave): a kill cannot bring it back in both.
    PlayState::Step step(*play);
    ShowTableWare();
    if (BasketItem* basket = play->m_CabintSelectBasket()) basket->MoveTableware(GetGameObject(), 3);
    play->NoteCabinetChanged();
}

void CabintItem::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    Fill();
}

void CabintItem::OnPointerEnter(engine::PointerEventData& /*eventData*/) {
    GameManager* gm = SceneOf(play);
    if (gm && gm->GetClickAlways()) Fill();
}

void CabintItem::ShowTableWare() {
    BasketItem* basket = play ? play->m_CabintSelectBasket() : nullptr;
    DrawerItem* drawer = m_Drawer.Get();
    if (!basket || !basket->m_ItemData || !drawer) return;
    const TablewareItem& row = *basket->m_ItemData;
    const TablewareType look = basket->m_WareType;

    stations::Show(m_collider, false);
    drawer->SpaceNum += 1;
    m_filled = true;
    m_pieceID = row.DirtyID;
    m_pieceType = static_cast<int>(look);
    // Filled out of chain order (a slide from right to left, a tap into a gap), the next slot may already
    // hold a piece: opening it again would let it take a second one and the drawer count past its slots.
    if (CabintItem* next = m_NextItem.Get(); next && !next->m_filled) {
        stations::Show(next->m_collider, true);
        next->isTigger = true;
    }
    stations::Show(m_tableware, true);
    FindGoldWare();
    if (look == TablewareType::Gold) {
        drawer->SellGoldNum += stations::PieceValue(row, TablewareType::Gold);
        if (GoldWare) {
            stations::Show(m_tableware, false);
            stations::Show(GoldWare, true);
            stations::Retexture(GoldWare.Get(), LookTexture(play, TablewareType::Gold));
            ApplyFillingVariant(GoldWare.Get(), m_type, row.CleanID);
        }
    } else {
        stations::Show(m_tableware, true);
        stations::Show(GoldWare, false);
        drawer->SellGoldNum += row.RewardNum;
        stations::Retexture(m_tableware.Get(), LookTexture(play, TablewareType::Normal));
        ApplyFillingVariant(m_tableware.Get(), m_type, row.CleanID);
    }
    drawer->TablewareID.push_back(row.DirtyID);
    drawer->WareType.push_back(static_cast<int>(look));
    if (GameData::GuideId() == 112 && drawer->CanSell())
        if (GuideEvent* guide = GuideEvent::Instance()) guide->CloseDrawer();
}

void CabintItem::Update() {
    if (!isTigger || !stations::IsShown(m_collider)) return;
    GameManager* gm = SceneOf(play);
    if (gm && gm->GetClickUp()) isTigger = false;
}
