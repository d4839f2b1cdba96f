/*
 * Takes one washer from locked to idle, washing and ready to collect, with a breakdown that can
 * overlap a wash. A press held on a locked washer is timed in Update and ends in CompleteUnlock. A
 * click on an unlocked one collects a finished load, else repairs, else starts a wash. OnUseWasher
 * moves the load in and sets washing, Update counts the time and sets m_AfterUse, and the next
 * click passes the load on through AfterWasher. m_OnUse spans all of this, so a second wash cannot
 * start before the first is collected.
 */
#include "stations/dishwasher_item.h"

#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/task.h"
#include "platform/world.h"
#include "play/basket_item.h"
#include "play/game_manager.h"
#include "play/pile_item.h"
#include "play/play_state.h"
#include "play/station_services.h"
#include "state/game_data.h"
#include "stations/cabint.h"
#include "stations/washer_machine.h"
#include "tables/tableware_item.h"
#include "tables/washer_data.h"
#include "tables/washer_item.h"
#include "tutorial/guide_event.h"
#include "ui/window_names.h"

namespace {

constexpr double kLoadLandMilliseconds = 510;  // the load jumps in before the door closes
constexpr float kDoorSeconds = 1.5f;           // the door closes before the ring starts
constexpr int kFirstWashSeconds = 7;

constexpr const char* kDoorOpen = "新洗碗机开门";
constexpr const char* kDoorClose = "新洗碗机关门";
constexpr const char* kError = "新洗碗机错误";

// Null once the guide is finished, so callers test the pointer and skip their guide step.
GuideEvent* Guide() {
    return GameData::GuideFinish() ? nullptr : GuideEvent::Instance();
}

}  // namespace

void DishwasherItem::Awake() {
    m_Material = stations::OwnMaterial(useBar.Get());
    m_LockMaterial = stations::OwnMaterial(lockBar.Get());
    stations::SetAngle(m_Material, 0.0f);
    stations::Show(RepairEffect, false);
}

void DishwasherItem::InitItem(const WasherItem* itemData, engine::Ref<engine::GameObject> basketParent) {
    m_ItemData = itemData;
    disinBasketParent = basketParent;
    // A missing row counts as locked, and OnPointerDown then ignores presses because m_ItemData is
    // null.
    m_Islock = !(itemData && itemData->isUnlock());
    stations::Show(m_GoldTxt, false);
    stations::Show(lockObj, m_Islock);
    stations::Show(lockBar, m_Islock);
    stations::Show(Water, false);
    stations::Show(BrokenEffect, false);
    if (m_Islock)
        stations::SetAngle(m_LockMaterial, 360.0f);
    else
        stations::PlayState(ani.Get(), kDoorOpen);
    // Comes last because it reads m_Islock and m_ItemData, and may turn the price label hidden
    // above back on.
    UpdateUnlockType();
}

void DishwasherItem::UpdateUnlockType() {
    if (m_Islock && m_ItemData && WasherData::Instance().CanUnlock(m_ItemData->WasherID))
        stations::Show(m_GoldTxt, true);
}

void DishwasherItem::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (!m_Islock || !m_ItemData) return;
    // The hold starts only if the gold covers the price and the table allows the purchase. Gold is
    // tested again when the hold completes, since it can be spent in between.
    if (GameData::GoldNum() < m_ItemData->UnlockGold ||
        !WasherData::Instance().CanUnlock(m_ItemData->WasherID))
        return;
    engine::log::Info("按下洗碗机");
    isLongPress = true;
}

void DishwasherItem::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    // Letting go early resets the ring and the timer, so short presses do not add up to a
    // purchase. After a completed unlock m_Islock is already false and there is nothing left to
    // reset.
    if (!m_Islock) return;
    engine::log::Info("抬起洗碗机");
    stations::SetAngle(m_LockMaterial, 360.0f);
    isLongPress = false;
    longPressTime = 0.0f;
}

void DishwasherItem::CompleteUnlock() {
    // Cleared before the gold test, so Update does not call this again on the next frame when the
    // purchase is refused.
    isLongPress = false;
    longPressTime = 0.0f;
    if (GameData::GoldNum() < m_ItemData->UnlockGold) {
        // A repair or another purchase spent the gold during the hold: nothing is charged or granted.
        stations::SetAngle(m_LockMaterial, 360.0f);
        return;
    }
    engine::log::Info("解锁洗碗机");
    stations::Show(m_GoldTxt, false);
    stations::Show(lockObj, false);
    // The price, the unlock flag and the counts are one step of the store.
    PlayState::Step step(play.get());
    GameData::SpendGold(m_ItemData->UnlockGold);
    stations::PlayState(ani.Get(), kDoorOpen);
    m_Islock = false;
    m_ItemData->SetIsUnlock(true);
    // If the release that ends the hold also arrives as a click, OnPointerClick uses it up on this
    // flag instead of starting a wash.
    isUnlocking = true;
    // Refreshed after SetIsUnlock, because the next washer's price label depends on this one being
    // unlocked.
    if (WasherMachine* row = WasherMachine::Instance()) row->UpdateUnlockType();
    if (GameManager* gm = SceneOf(play); gm && gm->Cabinet) gm->Cabinet->UpdateUnlockType();
    GameData::SetUnlockWasherNum(GameData::UnlockWasherNum() + 1);
    if (m_ItemData->Color() == WasherColor::Gray)
        GameData::SetUnlockGrayWasherNum(GameData::UnlockGrayWasherNum() + 1);
    if (m_ItemData->Color() == WasherColor::Purple)
        GameData::SetUnlockPupWasherNum(GameData::UnlockPupWasherNum() + 1);
    if (GuideEvent* guide = Guide()) guide->FinishGuide();
    stations::Report("UnlockWasher", std::to_string(m_ItemData->WasherID));
}

void DishwasherItem::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (m_Islock || isUnlocking) {
        isUnlocking = false;
        return;
    }
    // Collecting comes before repairing: on a broken washer with a finished load, the first tap
    // takes the load and the next one pays for the repair.
    if (m_AfterUse) {
        AfterWasher();
        m_OnUse = false;
        // Malfunction sets only the flag while a load is inside, so the effect and the price
        // appear here, once the washer is empty.
        if (OnMalfunction) ShowBreakdown();
        if (GuideEvent* guide = Guide()) guide->FirstInDisin();
        return;
    }
    if (OnMalfunction) {
        Repair();
        return;
    }
    StartWash();
}

void DishwasherItem::StartWash() {
    if (!play || m_OnUse || play->WashBasket().empty() || !play->m_WashSelectBasket()) return;
    BasketItem* basket = play->m_WashSelectBasket();
    if (!basket->m_ItemData || !m_ItemData) return;
    // Tested before any state changes, so a load of the wrong colour stays in its basket and the
    // washer stays idle.
    if (!LoadFitsWasher(basket->m_ItemData->WashColor(), m_ItemData->Color())) {
        stations::SuccessHaptic();
        stations::PlayState(ani.Get(), kError);
        return;
    }
    GameData::SetIsFirstGame(false);
    if (GuideEvent* guide = Guide()) {
        guide->FirstWash();
        stations::Report("FirstWasher", "FirstWasher");
    }
    // Set before the task starts: the washer is taken while the load is still in the air, when
    // washing is still false.
    m_OnUse = true;
    m_UseTime = 0.0f;
    engine::Engine::Get().Tasks().Start(this, OnUseWasher());
}

engine::Task DishwasherItem::OnUseWasher() {
    // Held by the task: the scene and its state may go while the load lands.
    std::shared_ptr<PlayState> items = play;
    BasketItem* basket = items ? items->m_WashSelectBasket() : nullptr;
    if (!basket) co_return;
    // Noted before the load moves, because Update needs the look and AfterWasher the row long
    // after the basket has been handed over.
    washItem = basket->m_ItemData;
    wareType = basket->m_WareType;
    basket->MoveTableware(moveTarget.Get(), 1);
    items->SetBasketToDisin(basketOnWash);

    co_await engine::WaitMilliseconds(kLoadLandMilliseconds);

    items->ResumeArrivals();
    stations::PlayState(ani.Get(), kDoorClose);
    stations::SuccessHaptic();
    // Until a wash has been counted, the time is 7 seconds whatever the load. The count goes up
    // just below, so this test has to come first.
    washTime = GameData::WashNum() <= 0 ? kFirstWashSeconds : (washItem ? washItem->WashTime : 0);
    washing = true;
    GameData::SetWashNum(GameData::WashNum() + 1);
}

void DishwasherItem::Update() {
    if (isLongPress && m_ItemData) {
        longPressTime += engine::DeltaTime();
        stations::SetAngle(m_LockMaterial, stations::LongPressAngle(longPressTime));
        if (longPressTime >= stations::kLongPressSeconds) CompleteUnlock();
    }

    if (washing && !m_AfterUse) {
        m_UseTime += engine::DeltaTime();
        // m_UseTime includes the 1.5 s for the door. In a 7 s wash, 5 s gives (5 - 1.5) / 7 * 360
        // = 180 degrees, and the wash ends just past 8.5 s. A washTime of 0 skips the division.
        if (m_UseTime > kDoorSeconds && washTime > 0)
            stations::SetAngle(m_Material, (m_UseTime - kDoorSeconds) / washTime * 360.0f);
        if (m_UseTime - kDoorSeconds > static_cast<float>(washTime)) {
            if (engine::GameObject* target = moveTarget.Get(); target && target->ChildCount() > 0)
                if (auto* pile = target->Child(0)->GetComponent<PileItem>()) pile->SetPileShow(1, wareType);
            stations::PlayState(ani.Get(), kDoorOpen);
            stations::SetAngle(m_Material, 0.0f);
            if (GuideEvent* guide = Guide()) guide->AfterWash();
            // Stops this block from running again; washing itself stays true until AfterWasher
            // clears it.
            m_AfterUse = true;
        }
    }
}

bool DishwasherItem::CanBreakDown() const {
    return m_ItemData && m_ItemData->isUnlock() && !OnMalfunction;
}

void DishwasherItem::Malfunction() {
    OnMalfunction = true;
    // With a load inside, the breakdown stays hidden until OnPointerClick has collected it.
    if (m_OnUse || m_AfterUse) return;
    ShowBreakdown();
}

void DishwasherItem::ShowBreakdown() {
    stations::Show(BrokenEffect, true);
    const int price = GameData::MalfunctionSpend();
    stations::SetLabel(m_BrokenTxt.Get(), stations::ShortAmount(price));
    // Kept so that Repair charges the price read for the label, even if MalfunctionSpend has
    // changed since.
    MaintainNum = price;
}

void DishwasherItem::Repair() {
    if (GameData::GoldNum() < MaintainNum) {
        stations::PlayState(ani.Get(), kError);
        stations::SendToWnd(window_names::kMainWindow, UIMsgID::InsufficientFund);
        return;
    }
    stations::Show(BrokenEffect, false);
    PlayState::Step step(play.get());  // the repair's price is one step
    GameData::SpendGold(MaintainNum);
    stations::Show(m_GoldTxt, false);
    OnMalfunction = false;
    if (play) play->WasherRepaired();
    stations::Show(RepairEffect, true);
    stations::PlayState(RepairAni.Get(), "扳手动画");
    stations::SuccessHaptic();
}

void DishwasherItem::AfterWasher() {
    // Needs the load's colour, which is why washItem is cleared only at the end.
    if (washItem && play) play->UncountLoad(washItem->WashColor());
    washing = false;
    m_AfterUse = false;

    GameManager* gm = SceneOf(play);
    if (engine::GameObject* target = moveTarget.Get(); target && target->ChildCount() > 0) {
        engine::GameObject* pile = target->Child(0);
        // The pile leaves moveTarget before its half-second flight, so it is not taken for the
        // first child if another load lands meanwhile.
        pile->GetTransform()->SetParent(GetTransform()->Parent(), true);
        engine::Ref<engine::GameObject> pileRef(pile);
        if (gm && gm->DisinBtn)
            stations::TweenMove(pile->GetTransform(), gm->DisinBtn->GetTransform()->Position(), 0.5f);
        // The pile may be gone by the time the tween ends, so the callback holds a Ref and tests
        // it before destroying.
        stations::TweenScale(pile->GetTransform(), glm::vec3(0.0f), 0.5f, [pileRef] {
            if (engine::GameObject* p = pileRef.Get()) engine::TheWorld().Destroy(p);
        });
    }

    // The basket goes on to the next rail, while the pile above only shrinks away and is
    // destroyed.
    if (BasketItem* basket = basketOnWash.Get()) {
        engine::Transform* parent = disinBasketParent ? disinBasketParent->GetTransform() : nullptr;
        basket->GetTransform()->SetParent(parent, false);
        basket->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
        basket->GetGameObject()->SetActive(true);
        if (play) play->AddDisinBasket(basket);
        basket->DisinInit();
    }
    stations::SuccessHaptic();
    washItem = nullptr;
}
