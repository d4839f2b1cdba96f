#include "tutorial/guide_targets.h"

#include <string>
#include <vector>

#include "platform/game_object.h"
#include "tables/guide_data.h"
#include "tables/guide_info.h"
#include "tutorial/guide_event.h"

namespace guide_targets {

engine::GameObject* DrawerPart(int id, engine::GameObject* drawer, const GuideTargets& targets) {
    const GuideEvent* registry = GuideEvent::Instance();
    const GuideInfo* info = registry && drawer ? registry->GetGuideInfo(id) : nullptr;
    const engine::GameObject* marked = info ? info->trans.Get() : nullptr;
    const engine::GameObject* holder = marked ? targets.DrawerHolding(marked) : nullptr;
    if (!holder) return nullptr;
    // The names leading from the marked drawer down to the marked part, looked up under `drawer`.
    std::vector<std::string> names;
    for (const engine::GameObject* at = marked; at && at != holder; at = at->Parent())
        names.push_back(at->Name());
    std::string pathBelow;
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        pathBelow += (pathBelow.empty() ? "" : "/") + *name;
    return pathBelow.empty() ? drawer : drawer->Find(pathBelow);
}

void PointAt(int id, engine::GameObject* target) {
    const GuideEvent* registry = GuideEvent::Instance();
    const GuideInfo* info = registry && target ? registry->GetGuideInfo(id) : nullptr;
    // The row is the registry's own, so rewriting its target is all the guide window needs.
    if (info) GuideData::Instance().GetGuideInfo(id, target, !info->noUI);
}

}  // namespace guide_targets
