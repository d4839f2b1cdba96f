/*
 * Runs one port through free, in use, finished and back to free, with a breakdown as a detour.
 * PointerEvent decides what a touch does: repair, collect, or place a piece through CanDisin;
 * Update then advances the clock, the ring and the breakdown countdown. m_OnUse stays true from
 * placing to collecting, and m_AfterUse joins it when the piece is done. Ports that hold one piece
 * together share the Sterilizers list, so repair, collection and loss go through GroupOrSelf, and
 * the latter two empty the list at the end.
 */
#include "stations/sterilizer_item.h"

#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "play/basket_item.h"
#include "play/dish_item.h"
#include "play/game_manager.h"
#include "play/item_manager.h"
#include "play/station_services.h"
#include "state/game_data.h"
#include "tables/tableware_item.h"
#include "tutorial/guide_event.h"
#include "ui/window_names.h"

namespace {

constexpr float kLandSeconds = 0.5f;  // the dish lands before the ring starts
constexpr int kFastPieces = 6;        // the player's first pieces disinfect three times faster
constexpr float kFastDivisor = 3.0f;

GuideEvent* Guide() {
    return GameData::GuideFinish() ? nullptr : GuideEvent::Instance();
}

void ClearRedDotIfNoneRunning(GameManager* gm) {
    if (gm && gm->OnBrokenNum == 0)
        stations::SendToWnd(window_names::kMainWindow, UIMsgID::DisinRedDot, {false});
}

void LowerBreakdownCounts(GameManager* gm) {
    if (!gm) return;
    gm->BrokenCount = std::max(0, gm->BrokenCount - 1);
    gm->OnBrokenNum = std::max(0, gm->OnBrokenNum - 1);
}

}  // namespace

void SterilizerItem::Awake() {
    Sterilizers = std::make_shared<SterilizerGroup>();
}

void SterilizerItem::Start() {
    engine::GameObject* self = GetGameObject();
    m_Material = self->ChildCount() > 0 ? stations::OwnMaterial(self->Child(0)) : nullptr;
    if (!brokenText && BrokenObj) {
        if (auto* label = BrokenObj->GetComponentInChildren<engine::TextLabel>(true))
            brokenText = label->GetGameObject();
    }
    stations::Show(SmokeObj, false);
    stations::Show(BrokenObj, false);
    broke = OnBroke = false;
    stations::SetAngle(m_Material, 0.0f);
}

std::vector<SterilizerItem*> SterilizerItem::GroupOrSelf() {
    // The result is a copy, so clearing the shared list does not disturb a caller's walk.
    std::vector<SterilizerItem*> ports;
    for (const auto& p : *Sterilizers)
        if (p) ports.push_back(p.Get());
    if (ports.empty()) ports.push_back(this);
    return ports;
}

void SterilizerItem::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (m_Islock) return;
    engine::log::Info("消毒柜按下2");
    PointerEvent();
}

void SterilizerItem::OnPointerEnter(engine::PointerEventData& /*eventData*/) {
    GameManager* gm = GameManager::Instance();
    if (m_Islock || !gm || !gm->GetClickAlways()) return;
    PointerEvent();
}

void SterilizerItem::PointerEvent() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    ItemManager& items = ItemManager::Instance();

    // Repair comes first: it works whatever DisinType is, even while OnUnlock blocks the rest, and
    // lowers the counts once for the whole group.
    if (OnBroke && m_OnUse) {
        for (SterilizerItem* port : GroupOrSelf())
            port->Maintain();
        // The counts go down before the red dot is checked, since the dot is cleared only at
        // OnBrokenNum 0.
        LowerBreakdownCounts(gm);
        ClearRedDotIfNoneRunning(gm);
        stations::SuccessHaptic();
        return;
    }
    if (OnUnlock) return;
    engine::log::Info("消毒柜划入1");

    // DisinType keeps one gesture to one job: 2 collects, 1 places, and 0 lets the first port
    // touched choose. A finished port met while placing falls through and stops at the m_OnUse
    // test below.
    if (m_AfterUse && (gm->DisinType == 0 || gm->DisinType == 2)) {
        gm->DisinType = 2;
        // A piece the cabinet has no room for is not taken: paid and then dropped, it would be gone. It waits
        // in its port, as a piece with no free port waits in its basket, until a basket leaves the rail.
        if (GameData::UnlockCabinet() && m_ItemData && !items.CabinetTakes(m_ItemData, wareType)) {
            ++refusedCollections;
            engine::log::Info("the cabinet rail is full (" + std::to_string(ItemManager::kCabinetRailSlots) +
                              " baskets): piece " + std::to_string(m_ItemData->DirtyID) + " stays in " +
                              GetGameObject()->Path());
            return;
        }
        // The group is dissolved for all its ports once each has been emptied.
        std::shared_ptr<SterilizerGroup> group = Sterilizers;
        // AfterDisin leaves m_ItemData and wareType alone, and the reward below needs them. It
        // runs per port, so a three-port piece calls LevelUp three times, while the gold is added
        // once.
        for (SterilizerItem* port : GroupOrSelf())
            port->AfterDisin();
        group->clear();
        stations::SendToWnd(window_names::kMainWindow, UIMsgID::GoldEffect, {GetGameObject()});
        stations::SuccessHaptic();
        stations::PlayDisinFinish();
        const int reward = m_ItemData ? stations::PieceValue(*m_ItemData, wareType) : 0;
        stations::SendToWnd(window_names::kShootTextWindow, UIMsgID::ShootText,
                            {1, GetTransform(), m_ItemData ? m_ItemData->DirtyID : 0, 0, wareType});
        // The reward and the piece's place in the cabinet (SaveCabinet) reach the store in one transaction.
        engine::PreferenceStore::Batch together(engine::Engine::Get().Prefs());
        GameData::AddGold(reward);
        if (GameData::UnlockCabinet() && m_ItemData) {
            // The rail was checked before the collection, but the collection itself may have opened the
            // cabinet onto a full rail: the piece is paid, so it waits for room rather than being dropped.
            if (!items.SetBasketToCabinet(m_ItemData, wareType))
                items.KeepForCabinet(*m_ItemData, wareType, 1);
            // The cabinet's share of the piece is written at once too.
            ItemManager::Instance().SaveCabinet();
        }
        engine::log::Error(std::to_string(static_cast<int>(wareType)));
        engine::log::Info("收盘子");
        return;
    }

    if (m_OnUse || items.DisinBasket.empty()) return;
    if (gm->DisinType != 0 && gm->DisinType != 1) return;
    gm->DisinType = 1;
    if (items.m_DisinSelectBasket) CanDisin();
    engine::log::Info("开始消毒");
}

void SterilizerItem::CanDisin() {
    ItemManager& items = ItemManager::Instance();
    BasketItem* basket = items.m_DisinSelectBasket.Get();
    if (!basket || !basket->m_ItemData || m_OnUse || m_Islock) return;
    const TablewareItem* piece = basket->m_ItemData;
    engine::GameObject* landing = nullptr;
    if (piece->DisinType <= 1) {
        OnDisin(piece);
        landing = GetGameObject();
    } else {
        landing = items.GetSterilizerList(LineNum, Index, piece->DisinType);
        // With no landing the piece stays in its basket and the count is not raised.
        if (!landing) return;
    }
    basket->OnDisin(landing);
    // Raised after OnDisin has read it, so a single-port piece placed at count 5 is still fast and
    // one placed at 6 is not.
    GameData::SetDisinNum(GameData::DisinNum() + 1);
    stations::SuccessHaptic();
}

void SterilizerItem::OnDisin(const TablewareItem* ItemData) {
    m_ItemData = ItemData;
    m_OnUse = true;
    m_UseTime = 0.0f;
    // The fast divisor replaces MultiplyNum rather than multiplying it. A DisinTime of 6 gives 2
    // seconds with it, or 4 with a MultiplyNum of 1.5.
    float divisor = GameData::DisinNum() < kFastPieces ? kFastDivisor : MultiplyNum;
    if (divisor <= 0.0f) {
        engine::log::Error("Speed factor " + std::to_string(divisor) + " on " + GetGameObject()->Name());
        divisor = 1.0f;
    }
    disinTime = static_cast<float>(ItemData ? ItemData->DisinTime : 0) / divisor;
    stations::Show(SmokeObj, true);
    if (GuideEvent* guide = Guide()) guide->WaitDisin();
}

// broke is left as it is, so a port armed while its finished piece waits breaks on the next one.
void SterilizerItem::AfterDisin() {
    if (engine::GameObject* dish = dishItem.Get()) stations::PoolRecycle(dish);
    dishItem = {};
    m_OnUse = m_AfterUse = false;
    stations::SetAngle(m_Material, 0.0f);
    if (GameManager* gm = GameManager::Instance()) gm->LevelUp();
    if (GuideEvent* guide = Guide()) guide->BackToWash();
}

void SterilizerItem::HoldDish(engine::GameObject* dish, TablewareType look) {
    dishItem = dish;
    SetWareType(look);
}

void SterilizerItem::SetWareType(TablewareType m_WareType) {
    for (const auto& p : *Sterilizers)
        if (p) p->wareType = m_WareType;
    // Set separately because a single-port piece has an empty group.
    wareType = m_WareType;
}

// Update does the breaking once the piece is past half of disinTime, so a port armed later than
// that breaks on its next update.
void SterilizerItem::Malfunction() {
    broke = true;
    brokeTime = 0.0f;
}

void SterilizerItem::StartBroken() {
    broke = OnBroke = true;
    brokeTime = 0.0f;
    stations::Show(BrokenObj, true);
    stations::Show(SmokeObj, false);
    stations::SetLabel(brokenText ? brokenText.Get() : BrokenObj.Get(), std::to_string(GameData::BrokenTime));
    BrokenTime = GameData::BrokenTime;
    stations::SendToWnd(window_names::kMainWindow, UIMsgID::DisinRedDot, {true});
}

// The first port of a group whose countdown ends resets all of them, which stops the other
// countdowns and keeps the counts from being lowered twice. No gold is paid.
void SterilizerItem::OnBroken() {
    std::shared_ptr<SterilizerGroup> group = Sterilizers;
    for (SterilizerItem* port : GroupOrSelf()) {
        if (engine::GameObject* dish = port->dishItem.Get()) stations::PoolRecycle(dish);
        port->dishItem = {};
        port->broke = port->OnBroke = false;
        port->brokeTime = 0.0f;
        port->m_OnUse = port->m_AfterUse = false;
        stations::SetAngle(port->m_Material, 0.0f);
        stations::Show(port->BrokenObj, false);
    }
    GameManager* gm = GameManager::Instance();
    LowerBreakdownCounts(gm);
    group->clear();
    ClearRedDotIfNoneRunning(gm);
}

// m_UseTime is kept, so the piece goes on from where it stopped; clearing broke keeps it from
// breaking again on the next update.
void SterilizerItem::Maintain() {
    broke = OnBroke = false;
    brokeTime = 0.0f;
    stations::Show(BrokenObj, false);
    if (!m_AfterUse) stations::Show(SmokeObj, true);
}

void SterilizerItem::Update() {
    GameManager* gm = GameManager::Instance();
    // Until the finger is lifted, OnUnlock keeps a touch from collecting or placing here.
    if (OnUnlock && gm && gm->GetClickUp()) OnUnlock = false;
    const float dt = engine::DeltaTime();

    if (m_OnUse && !m_AfterUse && !OnBroke) {
        m_UseTime += dt;
        // The ring lags by the landing time: with disinTime 2 it stands at 180 degrees when
        // m_UseTime is 1.5, and the angle is negative during the first half second. The test
        // avoids a division by zero.
        if (disinTime > 0.0f) stations::SetAngle(m_Material, (m_UseTime - kLandSeconds) / disinTime * 360.0f);
        // Compared without the landing time: with disinTime 2 the break comes just after 1 second.
        // All ports of the group break together but count as one breakdown.
        if (broke && m_UseTime > disinTime * 0.5f) {
            for (SterilizerItem* port : GroupOrSelf())
                port->StartBroken();
            if (gm) gm->OnBrokenNum += 1;
        }
        // A port that broke just above must not finish in the same update. With disinTime 2 the
        // piece is done once m_UseTime passes 2.5.
        if (!OnBroke && m_UseTime - kLandSeconds > disinTime) {
            stations::Show(SmokeObj, false);
            if (engine::GameObject* dish = dishItem.Get())
                if (auto* d = dish->GetComponent<DishItem>()) d->ShowFlash();
            m_AfterUse = true;
            if (GuideEvent* guide = Guide()) guide->DisinFinish();
        }
    }

    if (OnBroke && m_OnUse) {
        brokeTime += dt;
        // The fraction past a full second is dropped and one update lowers the number by at most
        // 1, so a slow frame lengthens the countdown rather than skipping numbers.
        if (brokeTime >= 1.0f) {
            brokeTime = 0.0f;
            BrokenTime -= 1;
            stations::SetLabel(brokenText ? brokenText.Get() : BrokenObj.Get(), std::to_string(BrokenTime));
            if (BrokenTime <= 0) OnBroken();
        }
    }
}
