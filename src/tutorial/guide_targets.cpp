#include "tutorial/guide_targets.h"

#include <string>
#include <vector>

#include "platform/game_object.h"
#include "play/game_manager.h"
#include "play/item_manager.h"
#include "stations/cabint.h"
#include "stations/drawer_item.h"
#include "stations/sterilizer_item.h"
#include "tables/guide_data.h"
#include "tables/guide_info.h"
#include "tutorial/guide_event.h"

namespace guide_targets {

namespace {

Cabint* TheCabinet() {
    GameManager* game = GameManager::Instance();
    return game ? game->Cabinet.Get() : nullptr;
}

bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->ActiveInHierarchy();
}

// The drawer of the cabinet that holds `go` (or is it), and the names leading from the drawer down to it.
DrawerItem* DrawerHolding(const engine::GameObject* go, std::string& pathBelow) {
    const Cabint* cabinet = TheCabinet();
    if (!cabinet) return nullptr;
    std::vector<std::string> names;
    for (const engine::GameObject* at = go; at; at = at->Parent()) {
        for (const auto& drawer : cabinet->Drawers) {
            if (!drawer || drawer->GetGameObject() != at) continue;
            pathBelow.clear();
            for (auto name = names.rbegin(); name != names.rend(); ++name)
                pathBelow += (pathBelow.empty() ? "" : "/") + *name;
            return drawer.Get();
        }
        names.push_back(at->Name());
    }
    return nullptr;
}

}  // namespace

SterilizerItem* WorkingPort() {
    for (const auto& [line, ports] : ItemManager::Instance().SterilizerDic)
        for (const auto& port : ports)
            if (port && port->m_OnUse && !port->m_AfterUse) return port.Get();
    return nullptr;
}

SterilizerItem* FinishedPort() {
    for (const auto& [line, ports] : ItemManager::Instance().SterilizerDic)
        for (const auto& port : ports)
            if (port && port->m_AfterUse) return port.Get();
    return nullptr;
}

DrawerItem* OpenableDrawer() {
    if (const Cabint* cabinet = TheCabinet())
        for (const auto& drawer : cabinet->Drawers)
            if (drawer && !drawer->islock) return drawer.Get();
    return nullptr;
}

DrawerItem* OpenDrawer() {
    const Cabint* cabinet = TheCabinet();
    return cabinet && cabinet->isOpen ? cabinet->DrawerOnOpen.Get() : nullptr;
}

DrawerItem* SellableDrawer() {
    const Cabint* cabinet = TheCabinet();
    if (!cabinet) return nullptr;
    if (DrawerItem* closed = cabinet->DrawerOnOpen.Get(); closed && closed->CanSell()) return closed;
    for (const auto& drawer : cabinet->Drawers)
        if (drawer && Shown(drawer->SellBtn)) return drawer.Get();
    return nullptr;
}

engine::GameObject* DrawerPart(int id, DrawerItem* drawer) {
    const GuideEvent* registry = GuideEvent::Instance();
    const GuideInfo* info = registry && drawer ? registry->GetGuideInfo(id) : nullptr;
    std::string pathBelow;
    if (!info || !DrawerHolding(info->trans.Get(), pathBelow)) return nullptr;
    engine::GameObject* root = drawer->GetGameObject();
    return pathBelow.empty() ? root : root->Find(pathBelow);
}

void PointAt(int id, engine::GameObject* target) {
    const GuideEvent* registry = GuideEvent::Instance();
    const GuideInfo* info = registry && target ? registry->GetGuideInfo(id) : nullptr;
    // The row is the registry's own, so rewriting its target is all the guide window needs.
    if (info) GuideData::Instance().GetGuideInfo(id, target, !info->noUI);
}

}  // namespace guide_targets
