#include "app/guide_dump.h"

#include <nlohmann/json.hpp>

#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "state/game_data.h"
#include "tables/guide_info.h"
#include "tutorial/guide_event.h"
#include "tutorial/guide_window.h"
#include "ui/window_manager.h"

namespace {

using nlohmann::ordered_json;

bool Shown(const engine::GameObject* go) {
    return go && go->ActiveInHierarchy();
}

}  // namespace

void DumpGuide(nlohmann::ordered_json& dump) {
    ordered_json guide;
    const GuideWindow* window = WindowManager::Instance().FindWindow<GuideWindow>(guide::kWindowName);
    // Without a window the stored guide is all there is (the hint's window is gone for good).
    guide["id"] = window ? window->curGuideId : GameData::GuideId();
    guide["shown"] = window && Shown(window->GetGameObject());
    const engine::Image* box = window ? window->dialogBgSprite.Get() : nullptr;
    const engine::Text* label = window ? window->dialogText.Get() : nullptr;
    guide["text"] =
        box && label && Shown(box->GetGameObject()) ? ordered_json(label->text) : ordered_json(nullptr);
    const engine::GameObject* finger = window ? window->fingerObj.Get() : nullptr;
    guide["finger"] = Shown(finger);
    const auto* animator = finger ? finger->GetComponent<engine::Animator>() : nullptr;
    guide["finger_state"] = Shown(finger) && animator && !animator->CurrentState().empty()
                                ? ordered_json(animator->CurrentState())
                                : ordered_json(nullptr);
    guide["mask"] = window ? window->ShownHighlight() : "none";
    guide["background"] = window && Shown(window->bg.Get());
    const GuideEvent* registry = GuideEvent::Instance();
    const GuideInfo* info = nullptr;
    if (registry && window) {
        auto it = registry->guideInfoDict.find(window->curGuideId);
        if (it != registry->guideInfoDict.end()) info = it->second;
    }
    const engine::GameObject* target = info ? info->trans.Get() : nullptr;
    guide["target"] = target ? ordered_json(target->Path()) : ordered_json(nullptr);
    dump["guide"] = guide;
}
