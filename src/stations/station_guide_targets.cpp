/*
 * Finds the object a guide should point at by searching play's ports and the drawers of the
 * scene's cabinet. Port questions pass a test on the port's flags to FirstPort, and drawer
 * questions start from TheCabinet. A nullptr answer means that nothing matches or that play, its
 * scene or the cabinet is absent.
 */
#include "stations/station_guide_targets.h"

#include "platform/game_object.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "stations/cabint.h"
#include "stations/drawer_item.h"
#include "stations/sterilizer_item.h"

namespace {

engine::GameObject* ObjectOf(const DrawerItem* drawer) {
    return drawer ? drawer->GetGameObject() : nullptr;
}

bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->ActiveInHierarchy();
}

}  // namespace

const Cabint* StationGuideTargets::TheCabinet() const {
    const GameManager* game = SceneOf(m_play);
    return game ? game->Cabinet.Get() : nullptr;
}

// Skips empty references before calling the test, so pred can use the port directly. The first
// match in the dictionary's order wins.
template <class Pred>
engine::GameObject* StationGuideTargets::FirstPort(Pred pred) const {
    if (!m_play) return nullptr;
    for (const auto& [line, ports] : m_play->SterilizerDic())
        for (const auto& port : ports)
            if (port && pred(*port)) return port->GetGameObject();
    return nullptr;
}

engine::GameObject* StationGuideTargets::WorkingPort() const {
    // A port that has broken down matches too, because a breakdown leaves m_OnUse set.
    return FirstPort([](const SterilizerItem& port) { return port.m_OnUse && !port.m_AfterUse; });
}

engine::GameObject* StationGuideTargets::FinishedPort() const {
    return FirstPort([](const SterilizerItem& port) { return port.m_AfterUse; });
}

engine::GameObject* StationGuideTargets::OpenableDrawer() const {
    if (const Cabint* cabinet = TheCabinet())
        for (const auto& drawer : cabinet->Drawers)
            if (drawer && !drawer->islock) return drawer->GetGameObject();
    return nullptr;
}

engine::GameObject* StationGuideTargets::OpenDrawer() const {
    const Cabint* cabinet = TheCabinet();
    return cabinet && cabinet->isOpen ? ObjectOf(cabinet->DrawerOnOpen.Get()) : nullptr;
}

engine::GameObject* StationGuideTargets::SellableDrawer() const {
    const Cabint* cabinet = TheCabinet();
    if (!cabinet) return nullptr;
    // Asked without looking at isOpen, so a drawer that was just closed is preferred to an earlier
    // one in the list. The others count only while their sell button is visible.
    if (DrawerItem* closed = cabinet->DrawerOnOpen.Get(); closed && closed->CanSell())
        return ObjectOf(closed);
    for (const auto& drawer : cabinet->Drawers)
        if (drawer && Shown(drawer->SellBtn)) return drawer->GetGameObject();
    return nullptr;
}

engine::GameObject* StationGuideTargets::DrawerHolding(const engine::GameObject* go) const {
    const Cabint* cabinet = TheCabinet();
    if (!cabinet) return nullptr;
    // Climbs from the object itself through its parents, so a slot or label deep inside a drawer
    // leads to that drawer.
    for (const engine::GameObject* at = go; at; at = at->Parent())
        for (const auto& drawer : cabinet->Drawers)
            if (drawer && drawer->GetGameObject() == at) return drawer->GetGameObject();
    return nullptr;
}
