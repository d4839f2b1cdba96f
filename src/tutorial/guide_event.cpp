/*
 * Drives the tutorial from play events. A step records its name, compares the stored guide id
 * where it belongs to the fixed chain 101 to 109, and sends the next id to the guide window; the
 * later guides from 110 on are shown whatever id is stored. Guides whose object depends on play
 * are pointed at it before they are shown.
 */
#include "tutorial/guide_event.h"

#include "framework/sdk_init.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "state/game_data.h"
#include "tables/guide_info.h"
#include "tutorial/guide_targets.h"
#include "ui/window_manager.h"
#include "ui/window_names.h"

namespace guide {

void ShowGuide(int id) {
    WindowManager::Instance().SendMessageToWnd(window_names::kGuideWindow, UIMsgID::ShowGuid, {id});
}

}  // namespace guide

void GuideEvent::Awake() {
    Register();
    GetGameObject()->SetName("GuideEvent");
}

// The first row registered under an id stays; a duplicate is only logged, and trans serves just to
// name the object in that message.
void GuideEvent::AddGuideInfoDict(int id, GuideInfo* guideInfo, engine::GameObject* trans) {
    if (!IsHaveGuideInfo(id)) {
        guideInfoDict[id] = guideInfo;
        return;
    }
    const std::string owner = trans ? trans->Name() : std::string();
    const std::string parent = trans && trans->Parent() ? trans->Parent()->Name() : std::string();
    engine::log::Error(owner + "的guideID-" + std::to_string(id) + "重复,物体位于" + parent);
}

GuideInfo* GuideEvent::GetGuideInfo(int id) const {
    if (id == 0) {
        engine::log::Error("没有这个教程 - 0");
        return nullptr;
    }
    auto it = guideInfoDict.find(id);
    if (it == guideInfoDict.end()) return nullptr;
    engine::log::Info("有这个教程 - " + std::to_string(id));
    return it->second;
}

void GuideEvent::Record(const char* step) {
    m_Calls.emplace_back(step);
}

// The name is recorded before the check, so Calls also lists steps that were refused. FirstWash,
// for example, shows 102 only while the stored guide is 101; called again later it changes
// nothing.
void GuideEvent::Step(const char* name, int expected, int next) {
    Record(name);
    if (expected != 0 && GameData::GuideId() != expected) return;
    guide::ShowGuide(next);
}

// Dereferences targets without a check, so callers must test it first.
void GuideEvent::PointAtDrawer(int id, engine::GameObject* drawer) {
    guide_targets::PointAt(id, guide_targets::DrawerPart(id, drawer, *targets));
}

void GuideEvent::OpenGuideWnd() {
    Record("OpenGuideWnd");
    engine::StartTask(this, OpenGuideWndTask());
}

engine::Task GuideEvent::OpenGuideWndTask() {
    // The first-game test comes after the wait and so uses the state at that moment.
    co_await engine::WaitMilliseconds(100);
    if (GameData::IsFirstGame()) guide::ShowGuide(101);
}

void GuideEvent::FirstWash() {
    Step("FirstWash", 101, 102);
}
void GuideEvent::AfterWash() {
    Step("AfterWash", 102, 103);
}
void GuideEvent::FirstInDisin() {
    Step("FirstInDisin", 103, 104);
}
void GuideEvent::FirstDisin() {
    Step("FirstDisin", 104, 105);
}

// Written out instead of using Step because the progression report and the new target belong only
// to the accepted call.
void GuideEvent::WaitDisin() {
    Record("WaitDisin");
    if (GameData::GuideId() != 105) return;
    SdkInit::ReportProgression(engine::ProgressionStatus::Start, "FirstDisin", "FirstDisin");
    if (targets) guide_targets::PointAt(106, targets->WorkingPort());
    guide::ShowGuide(106);
}

void GuideEvent::DisinFinish() {
    // Repeats Step's test so that a finish outside guide 106 does not move guide 107's target; it
    // must come before Step, which shows that guide.
    if (GameData::GuideId() == 106 && targets) guide_targets::PointAt(107, targets->FinishedPort());
    Step("DisinFinish", 106, 107);
}
void GuideEvent::BackToWash() {
    Step("BackToWash", 107, 108);
}
void GuideEvent::UnlockWasher() {
    Step("UnlockWasher", 108, 109);
}

void GuideEvent::FinishGuide() {
    Record("FinishGuide");
    // Guide 109 ends the chain: no next id is sent, the finish is stored and the window closed.
    if (GameData::GuideId() != 109) return;
    GameData::SetGuideFinish(true);
    WindowManager::Instance().CloseWindow(window_names::kGuideWindow, false);
}

void GuideEvent::UnlockDisin2() {
    Step("UnlockDisin2", 0, 110);
}

void GuideEvent::UnlockCabinet() {
    Record("UnlockCabinet");
    // The window is opened first because ShowGuide's message is dropped while it is not loaded.
    WindowManager::Instance().OpenWindow(window_names::kGuideWindow, true, false);
    if (targets) PointAtDrawer(111, targets->OpenableDrawer());
    guide::ShowGuide(111);
    GameData::SetIsUnlockCabinet(true);
}

void GuideEvent::PutInCabinet() {
    // No guide id is tested here, so each call points guide 112 afresh at the drawer open now.
    if (targets) PointAtDrawer(112, targets->OpenDrawer());
    Step("PutInCabinet", 0, 112);
}
void GuideEvent::CloseDrawer() {
    Step("CloseDrawer", 0, 113);
}
void GuideEvent::CabinetSell() {
    if (targets) PointAtDrawer(114, targets->SellableDrawer());
    Step("CabinetSell", 0, 114);
}

// Has no guide check, so any call marks the cabinet guide finished and closes the window.
void GuideEvent::FinishCabinetGuide() {
    Record("FinishCabinetGuide");
    GameData::SetCabinetGuideFinish(true);
    WindowManager::Instance().CloseWindow(window_names::kGuideWindow, false);
}
