// GameManager's pointer queries: one set of questions for the mouse on a desktop and touches on a handheld.
#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/input.h"
#include "play/game_manager.h"

namespace {

engine::Input& In() {
    return engine::Engine::Get().GetInput();
}
bool Desktop() {
    return In().GetDeviceType() == engine::DeviceType::Desktop;
}

}  // namespace

// Each query picks its source by device type. On a handheld the TouchCount test stands before
// GetTouch(0), so touch 0 is read only when it exists; keep that order when editing. The answer is
// also left in forif, which the next query overwrites.
bool GameManager::GetClick() {
    engine::Input& in = In();
    forif = Desktop() ? in.GetMouseButtonDown(0)
                      : in.TouchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began;
    return forif;
}

// Reports a held state, so it stays true on every frame from press to release, unlike GetClick,
// which answers for the press itself.
bool GameManager::GetClickAlways() {
    engine::Input& in = In();
    forif = Desktop() ? in.GetMouseButton(0) : in.TouchCount() > 0;
    return forif;
}

bool GameManager::GetClickUp() {
    engine::Input& in = In();
    forif = Desktop() ? in.GetMouseButtonUp(0)
                      : in.TouchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Ended;
    return forif;
}

// The two branches differ: on a desktop a held button is enough even if the mouse rests, while on
// a handheld touch 0 must be in its Moved phase.
bool GameManager::GetMove() {
    engine::Input& in = In();
    forif = Desktop() ? in.GetMouseButton(0)
                      : in.TouchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Moved;
    return forif;
}

// Means a second finger landing, not two quick taps. A desktop therefore gets false, as it does
// from the other two double-click queries.
bool GameManager::GetDoubleClick() {
    engine::Input& in = In();
    forif = !Desktop() && in.TouchCount() >= 2 && in.GetTouch(1).phase == engine::TouchPhase::Began;
    return forif;
}

bool GameManager::GetDoubleClickAlways() {
    forif = !Desktop() && In().TouchCount() >= 2;
    return forif;
}

// Either of the first two fingers lifting ends the gesture, but both touches must still be listed
// in that frame.
bool GameManager::GetDoubleClickUp() {
    engine::Input& in = In();
    forif = !Desktop() && in.TouchCount() >= 2 &&
            (in.GetTouch(0).phase == engine::TouchPhase::Ended ||
             in.GetTouch(1).phase == engine::TouchPhase::Ended);
    return forif;
}

// GetClickAlways comes first because GetNumPos gives x = 0 without a touch, which would otherwise
// count as the left half. Both half-screen tests are strict: on a 1080 pixel wide screen, x = 540
// belongs to neither side.
bool GameManager::ClickLeftScreen() {
    return GetClickAlways() && GetNumPos().x < static_cast<float>(In().ScreenSize().x) * 0.5f;
}

bool GameManager::ClickRightScreen() {
    return GetClickAlways() && GetNumPos().x > static_cast<float>(In().ScreenSize().x) * 0.5f;
}

glm::vec3 GameManager::GetNumPos() {
    engine::Input& in = In();
    if (Desktop()) return glm::vec3(in.MousePosition(), 0.0f);
    if (in.TouchCount() == 0) return glm::vec3(0.0f);
    return glm::vec3(in.GetTouch(0).position, 0.0f);
}

glm::vec3 GameManager::GetPos() {
    return Desktop() ? GetMousePos() : GetHandPos();
}

glm::vec3 GameManager::GetMousePos() {
    pos = ToReference(In().MousePosition());
    return pos;
}

glm::vec3 GameManager::GetHandPos() {
    // Callers ask only while a finger is down; without one there is no position to convert.
    pos = In().TouchCount() > 0 ? ToReference(In().GetTouch(0).position) : glm::vec3(0.0f);
    return pos;
}

// Both axes share one scale, so only the fitted side matches the reference. A 720 x 1600 screen
// has aspect 0.45, below 0.4615, so the scale is 1080 / 720 = 1.5 and y reaches 2400. A 1080 x
// 1920 screen is scaled by 2340 / 1920 = 1.21875, and x reaches 1316.25.
glm::vec3 GameManager::ToReference(glm::vec2 screen) const {
    const glm::vec2 size = glm::vec2(In().ScreenSize());
    // Without a usable screen size the pixels pass through unscaled, which avoids a division by
    // zero.
    if (size.x <= 0.0f || size.y <= 0.0f) return glm::vec3(screen, 0.0f);
    // Screens narrower than the reference are fitted by width, the others by height.
    const float aspect = size.x / size.y;
    const float scale = aspect < 1080.0f / 2340.0f ? 1080.0f / size.x : 2340.0f / size.y;
    return glm::vec3(screen.x * scale, screen.y * scale, 0.0f);
}

namespace {

engine::GameObject* RootOf(engine::GameObject* object) {
    while (object && object->Parent())
        object = object->Parent();
    return object;
}

}  // namespace

// Every hit test goes through here and replaces the previous hits, so results must be read before
// the next query. A null root leaves the list empty, and callers take that as no hit.
void GameManager::RaycastUi(engine::GameObject* root, glm::vec2 position) {
    gr = root;
    pointerEventData = engine::PointerEventData{};
    pointerEventData.position = position;
    results.clear();
    if (!root) return;
    for (const engine::RaycastResult& hit : engine::Engine::Get().Events().RaycastAll(position))
        if (hit.ui && hit.gameObject && hit.gameObject->GetTransform()->IsChildOf(root->GetTransform()))
            results.push_back(hit);
}

// Hits are compared by name, not by identity, so a namesake under the same root counts as well. UI
// outside that root is filtered out beforehand and cannot cover the object. The position vv is in
// raw screen pixels, like GetNumPos, not in reference units.
bool GameManager::GetTouch(engine::GameObject* examisin, bool getAll, const glm::vec2* vv) {
    if (!examisin) return false;
    RaycastUi(RootOf(examisin), vv ? *vv : glm::vec2(GetNumPos()));
    if (results.empty()) return false;
    const std::string& name = examisin->Name();
    if (getAll)
        return std::any_of(results.begin(), results.end(),
                           [&](const engine::RaycastResult& r) { return r.gameObject->Name() == name; });
    const std::string& top = results.front().gameObject->Name();
    if (top == name) return true;
    if (top != "miss") return false;
    // "miss" objects let the test see through them to what lies beneath.
    for (const engine::RaycastResult& r : results)
        if (r.gameObject->Name() != "miss") return r.gameObject->Name() == name;
    return false;
}

bool GameManager::GetTouchAnything(engine::GameObject* examisin, const glm::vec2* vv) {
    if (!examisin) return false;
    RaycastUi(RootOf(examisin), vv ? *vv : glm::vec2(GetNumPos()));
    return !results.empty();
}

engine::GameObject* GameManager::GetCanvasTouch(engine::GameObject* canvas) {
    return GetCanvasTouch(canvas, glm::vec2(GetNumPos()));
}

engine::GameObject* GameManager::GetCanvasTouch(engine::GameObject* canvas, glm::vec2 vector2) {
    RaycastUi(canvas, vector2);
    // Set after RaycastUi, because that call starts pointerEventData afresh and would wipe it.
    pointerEventData.pressPosition = vector2;
    return results.empty() ? nullptr : results.front().gameObject;
}
