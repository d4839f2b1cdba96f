/*
 * Builds the guide section from the guide window, the stored guide id and the guide registry. Each
 * lookup on the way may come up empty; the value then falls back to null, false or "none", so the
 * section has the same keys in every case. Positions are read from the live objects and describe
 * the moment of the call.
 */
#include "app/guide_dump.h"

#include <nlohmann/json.hpp>

#include "platform/animation.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/material.h"
#include "platform/rect_transform.h"
#include "state/game_data.h"
#include "tables/guide_info.h"
#include "tutorial/circle_guidance_controller.h"
#include "tutorial/guide_event.h"
#include "tutorial/guide_window.h"
#include "tutorial/rect_guidance_controller.h"
#include "ui/window_manager.h"
#include "ui/window_names.h"

namespace {

using nlohmann::ordered_json;

bool Shown(const engine::GameObject* go) {
    return go && go->ActiveInHierarchy();
}

ordered_json Point(glm::vec3 p) {
    return ordered_json::array({p.x, p.y});
}

// The middle of the hole as the screen shows it: the material's centre is in units of the root canvas,
// which the renderer maps from the canvas's origin with its scale.
ordered_json HoleOnScreen(const GuideWindow& window) {
    // Any name other than these two leaves mask null, and the hole is then reported as null.
    const std::string shown = window.ShownHighlight();
    const engine::Component* mask = nullptr;
    if (shown == "circle") mask = window.circleMask.Get();
    if (shown == "rect") mask = window.rectMask.Get();
    const auto* image = mask ? mask->GetGameObject()->GetComponent<engine::Image>() : nullptr;
    engine::Canvas* canvas = image ? image->GetGameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    // The nearest canvas above the image may be a nested one, whose transform would not fit a
    // centre given in root canvas units.
    if (canvas) canvas = canvas->RootCanvas();
    if (!image || !image->material || !canvas) return nullptr;
    const glm::vec4 centre = image->material->GetVector("_Center");
    return Point(canvas->GetTransform()->TransformPoint(glm::vec3(centre.x, centre.y, 0.0f)));
}

// Where the fingertip is drawn: the pivot of the hand under the finger node, animation and all.
ordered_json FingertipOnScreen(const engine::GameObject* finger) {
    if (!Shown(finger)) return nullptr;
    // The first child with a RectTransform counts as the hand; children without one are passed
    // over.
    for (const auto& hand : finger->Children())
        if (hand->GetComponent<engine::RectTransform>()) return Point(hand->GetTransform()->Position());
    return nullptr;
}

}  // namespace

void DumpGuide(nlohmann::ordered_json& dump) {
    ordered_json guide;
    const GuideWindow* window = WindowManager::Instance().FindWindow<GuideWindow>(window_names::kGuideWindow);
    // Without a window the stored guide is all there is (the hint's window is gone for good).
    guide["id"] = window ? window->curGuideId : GameData::GuideId();
    guide["shown"] = window && Shown(window->GetGameObject());
    const engine::Image* box = window ? window->dialogBgSprite.Get() : nullptr;
    const engine::Text* label = window ? window->dialogText.Get() : nullptr;
    // Visibility is asked of the box, not of the label: null means that no box is showing, while
    // an empty string means a visible box without words.
    guide["text"] =
        box && label && Shown(box->GetGameObject()) ? ordered_json(label->text) : ordered_json(nullptr);
    const engine::GameObject* finger = window ? window->fingerObj.Get() : nullptr;
    guide["finger"] = Shown(finger);
    const auto* animator = finger ? finger->GetComponent<engine::Animator>() : nullptr;
    guide["finger_at"] = FingertipOnScreen(finger);
    // The state needs a visible finger, as finger_at does, and an animator that has entered a
    // state; an empty state name becomes null.
    guide["finger_state"] = Shown(finger) && animator && !animator->CurrentState().empty()
                                ? ordered_json(animator->CurrentState())
                                : ordered_json(nullptr);
    guide["mask"] = window ? window->ShownHighlight() : "none";
    guide["hole"] = window ? HoleOnScreen(*window) : nullptr;
    guide["background"] = window && Shown(window->bg.Get());
    const GuideEvent* registry = GuideEvent::Instance();
    const GuideInfo* info = nullptr;
    if (registry && window) {
        // An id that the registry does not know leaves info null, and so the target too. The
        // stored id alone is not looked up: without a window there is no target.
        auto it = registry->guideInfoDict.find(window->curGuideId);
        if (it != registry->guideInfoDict.end()) info = it->second;
    }
    const engine::GameObject* target = info ? info->trans.Get() : nullptr;
    guide["target"] = target ? ordered_json(target->Path()) : ordered_json(nullptr);
    dump["guide"] = guide;
}
