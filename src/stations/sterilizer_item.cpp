/*
 * Carries a piece through a disinfection port, from filling over a possible breakdown to
 * collection. PointerEvent serves both presses and strokes and tries repair, collection and
 * filling in that order; Update advances the clocks and sets the finished and broken states. Ports
 * that work on one piece together share a Sterilizers group, so repair, breakdown and collection
 * go through GroupOrSelf, and the group is cleared when its ports are emptied.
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
#include "play/play_state.h"
#include "play/station_services.h"
#include "state/game_data.h"
#include "tables/tableware_item.h"
#include "tutorial/guide_event.h"
#include "ui/window_names.h"

namespace {

constexpr float kLandSeconds = 0.5f;  // the dish lands before the ring starts
constexpr int kFastPieces = 6;        // the player's first pieces disinfect three times faster
constexpr float kFastDivisor = 3.0f;

// Null once the guide is finished, so the callers below need a single test to leave the guide out.
GuideEvent* Guide() {
    return GameData::GuideFinish() ? nullptr : GuideEvent::Instance();
}

// The red dot stands for all ports, so it goes out only when play counts no breakdown. Callers
// must report the repair to play first, or their own breakdown would still be counted.
void ClearRedDotIfNoneRunning(const PlayState* play) {
    if (play && play->OnBrokenNum() == 0)
        stations::SendToWnd(window_names::kMainWindow, UIMsgID::DisinRedDot, {false});
}

}  // namespace

void SterilizerItem::Awake() {
    // Starts with an empty group, so Sterilizers can be dereferenced without a null check; an
    // empty group means the port works alone.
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

// Builds a separate list that stays usable when the shared group is cleared. It holds at least
// this port.
std::vector<SterilizerItem*> SterilizerItem::GroupOrSelf() {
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
    GameManager* gm = SceneOf(play);
    // Sliding onto a port acts like a press only while GetClickAlways holds, so one stroke can
    // serve several ports.
    if (m_Islock || !gm || !gm->GetClickAlways()) return;
    PointerEvent();
}

void SterilizerItem::PointerEvent() {
    if (!play) return;
    PlayState& items = *play;

    // Repair comes first and ends the event, so the press that mends a port does not also collect
    // or fill. One press mends the whole group and is reported as one repair, matching the single
    // report made when it broke down.
    if (OnBroke && m_OnUse) {
        for (SterilizerItem* port : GroupOrSelf())
            port->Maintain();
        items.SterilizerRepaired();
        ClearRedDotIfNoneRunning(&items);
        stations::SuccessHaptic();
        return;
    }
    if (OnUnlock) return;
    engine::log::Info("消毒柜划入1");

    // m_AfterUse is tested first, so the Collect gesture is requested only where a piece is ready.
    // If it is refused, m_OnUse is still set and the filling test below ends the event.
    if (m_AfterUse && items.TakeGesture(DisinGesture::Collect)) {
        // A piece the cabinet has no room for is not taken: paid and then dropped, it would be gone. It waits
        // in its port, as a piece with no free port waits in its basket, until a basket leaves the rail.
        if (GameData::UnlockCabinet() && m_ItemData && !items.CabinetTakes(m_ItemData, wareType)) {
            ++refusedCollections;
            engine::log::Info("the cabinet rail is full (" + std::to_string(PlayState::kCabinetRailSlots) +
                              " baskets): piece " + std::to_string(m_ItemData->DirtyID) + " stays in " +
                              GetGameObject()->Path());
            return;
        }
        // The collection is one step: the experience of each port (and the level it may complete, with its
        // event), the reward and the piece's place in the cabinet.
        PlayState::Step step(items);
        // The group is dissolved for all its ports once each has been emptied.
        std::shared_ptr<SterilizerGroup> group = Sterilizers;
        for (SterilizerItem* port : GroupOrSelf())
            port->AfterDisin();
        group->clear();
        stations::SendToWnd(window_names::kMainWindow, UIMsgID::GoldEffect, {GetGameObject()});
        stations::SuccessHaptic();
        stations::PlayDisinFinish();
        // AfterDisin leaves m_ItemData and wareType alone, so the piece can still be valued after
        // the ports are emptied. The reward is paid once, however many ports the piece filled.
        const int reward = m_ItemData ? stations::PieceValue(*m_ItemData, wareType) : 0;
        stations::SendToWnd(window_names::kShootTextWindow, UIMsgID::ShootText,
                            {1, GetTransform(), m_ItemData ? m_ItemData->DirtyID : 0, 0, wareType});
        items.CollectPiece(m_ItemData, wareType, reward);
        engine::log::Error(std::to_string(static_cast<int>(wareType)));
        engine::log::Info("收盘子");
        return;
    }

    if (m_OnUse || items.DisinBasket().empty()) return;
    // Asked after the tests for a free port and a waiting basket, so a port that cannot be filled
    // does not request the Fill gesture.
    if (!items.TakeGesture(DisinGesture::Fill)) return;
    if (items.m_DisinSelectBasket()) CanDisin();
    engine::log::Info("开始消毒");
}

void SterilizerItem::CanDisin() {
    BasketItem* basket = play ? play->m_DisinSelectBasket() : nullptr;
    if (!basket || !basket->m_ItemData || m_OnUse || m_Islock) return;
    const TablewareItem* piece = basket->m_ItemData;
    engine::GameObject* landing = nullptr;
    // A piece of DisinType 0 or 1 starts on this port alone. From 2 up, play looks for the ports
    // from this line and index; if it finds no landing place, the method returns before the basket
    // is touched and nothing is counted.
    if (piece->DisinType <= 1) {
        OnDisin(piece);
        landing = GetGameObject();
    } else {
        landing = play->GetSterilizerList(LineNum, Index, piece->DisinType);
        if (!landing) return;
    }
    basket->OnDisin(landing);
    GameData::SetDisinNum(GameData::DisinNum() + 1);
    stations::SuccessHaptic();
}

void SterilizerItem::OnDisin(const TablewareItem* ItemData) {
    m_ItemData = ItemData;
    m_OnUse = true;
    m_UseTime = 0.0f;
    // CanDisin raises DisinNum after starting a single port, so the sixth piece reads 5 and is
    // still fast, while the seventh reads 6 and uses MultiplyNum. A fast piece with a DisinTime of
    // 30 takes 10 seconds. A factor of zero or less is replaced by 1, as it would give an endless
    // or negative time.
    float divisor = GameData::DisinNum() < kFastPieces ? kFastDivisor : MultiplyNum;
    if (divisor <= 0.0f) {
        engine::log::Error("Speed factor " + std::to_string(divisor) + " on " + GetGameObject()->Name());
        divisor = 1.0f;
    }
    disinTime = static_cast<float>(ItemData ? ItemData->DisinTime : 0) / divisor;
    stations::Show(SmokeObj, true);
    if (GuideEvent* guide = Guide()) guide->WaitDisin();
}

void SterilizerItem::AfterDisin() {
    if (engine::GameObject* dish = dishItem.Get()) stations::PoolRecycle(dish);
    dishItem = {};
    m_OnUse = m_AfterUse = false;
    stations::SetAngle(m_Material, 0.0f);
    if (GameManager* gm = SceneOf(play)) gm->LevelUp();
    if (GuideEvent* guide = Guide()) guide->BackToWash();
}

void SterilizerItem::HoldDish(engine::GameObject* dish, TablewareType look) {
    dishItem = dish;
    SetWareType(look);
}

void SterilizerItem::SetWareType(TablewareType m_WareType) {
    for (const auto& p : *Sterilizers)
        if (p) p->wareType = m_WareType;
    // Set separately because a port working alone has an empty group and the loop would miss it.
    wareType = m_WareType;
}

// Only plans the breakdown: broke means it is due, OnBroke that it has happened. Update turns one
// into the other past half of the disinfection time.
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

// The repair time ran out and the piece is lost: its dish is recycled with no reward. One port's
// Update frees the whole group, and clearing the flags on each port stops the other countdowns
// from ending a second time.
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
    if (play) play->SterilizerRepaired();
    group->clear();
    ClearRedDotIfNoneRunning(play.get());
}

// m_UseTime stood still during the breakdown and is not reset, so the piece goes on from where it
// stopped. Clearing broke keeps Update from breaking the port again at once.
void SterilizerItem::Maintain() {
    broke = OnBroke = false;
    brokeTime = 0.0f;
    stations::Show(BrokenObj, false);
    if (!m_AfterUse) stations::Show(SmokeObj, true);
}

void SterilizerItem::Update() {
    GameManager* gm = SceneOf(play);
    if (OnUnlock && gm && gm->GetClickUp()) OnUnlock = false;
    const float dt = engine::DeltaTime();

    if (m_OnUse && !m_AfterUse && !OnBroke) {
        m_UseTime += dt;
        // The landing time is taken off first: with a disinTime of 10 the ring stands at 180
        // degrees after 5.5 seconds. A disinTime of 0 skips the division, and the piece finishes
        // just after landing.
        if (disinTime > 0.0f) stations::SetAngle(m_Material, (m_UseTime - kLandSeconds) / disinTime * 360.0f);
        if (broke && m_UseTime > disinTime * 0.5f) {
            for (SterilizerItem* port : GroupOrSelf())
                port->StartBroken();
            // Reported once for the group: StartBroken has set OnBroke on its ports, so their own
            // updates skip this branch.
            if (play) play->SterilizerBrokeDown();
        }
        // OnBroke is tested again because the breakdown above may have started in this very frame,
        // and a broken port must not finish.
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
        // The clock restarts at zero, so a long frame still takes only one second off the
        // countdown.
        if (brokeTime >= 1.0f) {
            brokeTime = 0.0f;
            BrokenTime -= 1;
            stations::SetLabel(brokenText ? brokenText.Get() : BrokenObj.Get(), std::to_string(BrokenTime));
            if (BrokenTime <= 0) OnBroken();
        }
    }
}
