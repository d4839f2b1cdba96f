#include "tutorial/guide_info_collect.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"
#include "tables/guide_data.h"
#include "tutorial/guide_event.h"

namespace {

std::string ParentName(const engine::GameObject* go) {
    return go && go->Parent() ? go->Parent()->Name() : std::string();
}

}  // namespace

void GuideInfoCollect::Awake() {
    // The row registers now, so a guide shown in the same frame finds it; the marker itself goes at Start,
    // as removing objects from inside their own creation is not safe while a scene is being built.
    m_inAwake = true;
    if (GuideEvent::Instance()) Init();
    m_inAwake = false;
}

void GuideInfoCollect::Start() {
    if (m_removePending) {
        Remove();
        return;
    }
    if (m_done) return;
    if (!GuideEvent::Instance()) {
        engine::log::Error("No GuideEvent in the scene for guide " + std::to_string(guideID) +
                           ", object under " + ParentName(GetGameObject()));
        return;
    }
    Init();
}

void GuideInfoCollect::Init() {
    if (m_done || !IsAlive()) return;
    GuideEvent* registry = GuideEvent::Instance();
    if (!registry) return;
    if (registry->IsHaveGuideInfo(guideID)) return;
    SetGuideInfo();
}

void GuideInfoCollect::SetGuideInfo() {
    engine::GameObject* go = GetGameObject();
    m_done = true;
    if (guideID == 0) {
        engine::log::Error(go->Name() + "的guideId为0,请在面板上赋值，物体位于" + ParentName(go));
        return;
    }
    // A row that is missing is reported when its guide is to be shown, once.
    guideInfo = GuideData::Instance().GetGuideInfo(guideID, go->Parent(), isUI);
    if (guideInfo)
        if (GuideEvent* registry = GuideEvent::Instance()) registry->AddGuideInfoDict(guideID, guideInfo, go);
    if (m_inAwake)
        m_removePending = true;
    else
        Remove();
}

void GuideInfoCollect::Remove() {
    m_removePending = false;
    engine::GameObject* go = GetGameObject();
    engine::World* world = go->GetWorld();
    if (go->Name() == kBoxName) {
        if (world) world->Destroy(go);
        return;
    }
    go->SetActive(setActive);
    if (world) world->Destroy(this);
}
