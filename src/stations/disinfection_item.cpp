/*
 * Runs the purchase of one machine through a held press and hands over its ports once it is
 * bought. InitItem settles the locked or unlocked state; on a locked machine OnPointerDown starts
 * the hold, Update adds frame time and turns the ring, and CompleteUnlock takes the gold. Both
 * roads to the unlocked state go through UnlockPorts and the area's OpenEffect. Awake has to run
 * before the first press, because pressed and restored lock sizes are computed from the scales it
 * reads.
 */
#include "stations/disinfection_item.h"

#include <string>

#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "play/play_state.h"
#include "play/station_services.h"
#include "state/game_data.h"
#include "stations/disin_machine.h"
#include "stations/sterilizer_item.h"
#include "tables/disin_data.h"
#include "tables/disin_item.h"
#include "tutorial/guide_event.h"

void DisinfectionItem::Awake() {
    engine::GameObject* lock = m_Lock.Get();
    m_Material = lock && lock->ChildCount() > 0 ? stations::OwnMaterial(lock->Child(0)) : nullptr;
    if (lock) {
        if (engine::Transform* bar = lock->GetTransform()->Find("ProgressBar")) ProgressBar = bar->Owner();
        if (engine::Transform* back = lock->GetTransform()->Find("锁底")) ProgressBack = back->Owner();
    }
    if (ProgressBar) barScale = ProgressBar->GetTransform()->LocalScale();
    if (ProgressBack) backScale = ProgressBack->GetTransform()->LocalScale();
}

// A null row counts as locked, and OnPointerDown refuses a press without a row, so such a machine
// stays locked and cannot be bought.
void DisinfectionItem::InitItem(const DisinItem* itemData, DisinMachine* disinGroup, int lineNum) {
    m_ItemData = itemData;
    DisinGroup = disinGroup;
    m_LineNum = lineNum;
    m_Islock = !(itemData && itemData->isUnlock());
    if (!m_Islock) {
        stations::Show(m_Lock, false);
        UnlockPorts();
        if (disinGroup) disinGroup->OpenEffect(lineNum);
    } else {
        // 360 is the ring's resting angle while nobody holds the lock; a release and a refused
        // purchase both return to it.
        stations::SetAngle(m_Material, 360.0f);
        stations::Show(m_Lock, true);
        SetPortsPressable(false);
    }
}

// A locked machine's ports do nothing with a press, and the lock stands among them: while it is shown,
// every press over the machine is the lock's, and a port in its way must not take it.
void DisinfectionItem::SetPortsPressable(bool pressable) {
    for (const auto& portRef : Sterilizers)
        if (SterilizerItem* port = portRef.Get())
            if (auto* collider = port->GetGameObject()->GetComponent<engine::Collider>())
                collider->SetEnabled(pressable);
}

void DisinfectionItem::UnlockPorts() {
    for (const auto& portRef : Sterilizers) {
        SterilizerItem* port = portRef.Get();
        if (!port) continue;
        port->m_Islock = false;
        port->OnUnlock = true;  // the finger that bought or opened the machine must lift first
        if (play) play->UnlockPort(engine::Ref<SterilizerItem>(port));
    }
    SetPortsPressable(true);
}

void DisinfectionItem::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    // Gold equal to the price is enough: at a price of 500, 499 is refused and 500 starts the
    // hold. The amount is compared again in CompleteUnlock because it can change while the finger
    // is down.
    if (!m_Islock || !m_ItemData || GameData::GoldNum() < m_ItemData->UnlockGold) return;
    engine::log::Info("按下消毒机");
    isLongPress = true;
    // Scaled from the stored size, not the current one, so a second press without a release in
    // between still gives twice the size, not four times.
    if (ProgressBar) ProgressBar->GetTransform()->SetLocalScale(barScale * 2.0f);
    if (ProgressBack) ProgressBack->GetTransform()->SetLocalScale(backScale * 2.0f);
}

void DisinfectionItem::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    // The release that follows a completed purchase stops here: CompleteUnlock has already cleared
    // the hold and hidden the lock.
    if (!m_Islock) return;
    engine::log::Info("抬起消毒机");
    stations::SetAngle(m_Material, 360.0f);
    isLongPress = false;
    longPressTime = 0.0f;
    RestoreLockScale();
}

void DisinfectionItem::RestoreLockScale() {
    if (ProgressBar) ProgressBar->GetTransform()->SetLocalScale(barScale);
    if (ProgressBack) ProgressBack->GetTransform()->SetLocalScale(backScale);
}

void DisinfectionItem::Update() {
    if (!isLongPress || !m_ItemData) return;
    longPressTime += engine::DeltaTime();
    stations::SetAngle(m_Material, stations::LongPressAngle(longPressTime));
    if (longPressTime >= stations::kLongPressSeconds) CompleteUnlock();
}

void DisinfectionItem::CompleteUnlock() {
    // Cleared before anything else, so Update does not enter here again on the next frame, whether
    // the purchase goes through or is refused.
    isLongPress = false;
    longPressTime = 0.0f;
    if (GameData::GoldNum() < m_ItemData->UnlockGold) {
        // The gold was spent elsewhere during the hold: nothing is charged or granted.
        stations::SetAngle(m_Material, 360.0f);
        RestoreLockScale();
        return;
    }
    engine::log::Error("解锁消毒机");
    stations::Show(m_Lock, false);
    PlayState::Step step(play.get());  // the price and the unlock flag are one step
    GameData::SpendGold(m_ItemData->UnlockGold);
    m_Islock = false;
    m_ItemData->SetIsUnlock(true);
    UnlockPorts();
    DisinMachine* area = DisinGroup.Get();
    if (m_ItemData->DisinID == DisinData::kSecondAreaMachine) {
        engine::log::Error("开放消毒柜2");
        // The arrows belong to the area, so a machine bound without one skips them; the guide
        // window and the report follow either way.
        if (area) {
            stations::Show(area->rightBtn, true);
            stations::Show(area->leftBtn, true);
            stations::StartAttention(area->rightBtn.Get());
        }
        stations::OpenGuideWindow();
        if (GuideEvent* guide = GuideEvent::Instance()) guide->UnlockDisin2();
        stations::Report("UnlockDisin2", "UnlockDisin2");
    }
    stations::Report("UnlockDisin", std::to_string(m_ItemData->DisinID));
    if (area) area->OpenEffect(m_LineNum);
}
