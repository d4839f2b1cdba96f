/*
 * Turns the frame's pointer changes into calls on handler interfaces found on game objects.
 * OnFramePhase passes each change to ProcessDown, ProcessMove or ProcessUp, which hit test through
 * TestAt and settle hover through HandleEnterExit. State that lasts between events sits in
 * m_pointers, one entry per pointer id. Handlers may destroy objects, so lists of targets are held
 * as Refs and each entry is tested when its turn comes.
 */
#include "platform/pointer.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace engine {

namespace {

// Handlers are collected before any runs: a handler may add components or destroy objects.
template <class H>
bool ExecuteOn(GameObject* target, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    if (!target || !target->IsAlive()) return false;
    std::vector<Ref<Behaviour>> handlers;
    for (const auto& c : target->Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && dynamic_cast<H*>(b) && b->IsActiveAndEnabled()) handlers.emplace_back(b);
    }
    for (const Ref<Behaviour>& r : handlers) {
        Behaviour* b = r.Get();
        // An earlier handler may have destroyed or disabled this one. The interfaces do not derive
        // from Behaviour, so the cast goes across the object to reach H.
        if (b && b->IsActiveAndEnabled()) (dynamic_cast<H*>(b)->*method)(data);
    }
    return !handlers.empty();
}

template <class H>
GameObject* ExecuteInParents(GameObject* target, PointerEventData& data,
                             void (H::*method)(PointerEventData&)) {
    GameObject* handler = GetEventHandler<H>(target);
    if (handler) ExecuteOn<H>(handler, data, method);
    return handler;
}

// Child first, without `stop`; a null `stop` runs to the root. In Panel > Row > Icon, from Icon
// with stop Panel gives Icon, Row.
std::vector<Ref<GameObject>> ChainUpTo(GameObject* from, const GameObject* stop) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* go = from; go && go != stop; go = go->Parent())
        chain.emplace_back(go);
    return chain;
}

// Climbs from a, so the first match is the nearest shared ancestor. An object counts as its own: a
// parent and its child give the parent. Separate trees give null.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (GameObject* x = a; x; x = x->Parent())
        for (GameObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

bool ExecutePointerDown(GameObject* t, PointerEventData& d) {
    return ExecuteOn(t, d, &IPointerDownHandler::OnPointerDown);
}
bool ExecutePointerUp(GameObject* t, PointerEventData& d) {
    return ExecuteOn(t, d, &IPointerUpHandler::OnPointerUp);
}
bool ExecutePointerClick(GameObject* t, PointerEventData& d) {
    return ExecuteOn(t, d, &IPointerClickHandler::OnPointerClick);
}
bool ExecutePointerEnter(GameObject* t, PointerEventData& d) {
    return ExecuteOn(t, d, &IPointerEnterHandler::OnPointerEnter);
}
bool ExecutePointerExit(GameObject* t, PointerEventData& d) {
    return ExecuteOn(t, d, &IPointerExitHandler::OnPointerExit);
}

GameObject* ExecutePointerDownInParents(GameObject* t, PointerEventData& d) {
    return ExecuteInParents(t, d, &IPointerDownHandler::OnPointerDown);
}
GameObject* ExecutePointerUpInParents(GameObject* t, PointerEventData& d) {
    return ExecuteInParents(t, d, &IPointerUpHandler::OnPointerUp);
}
GameObject* ExecutePointerClickInParents(GameObject* t, PointerEventData& d) {
    return ExecuteInParents(t, d, &IPointerClickHandler::OnPointerClick);
}
GameObject* ExecutePointerEnterInParents(GameObject* t, PointerEventData& d) {
    return ExecuteInParents(t, d, &IPointerEnterHandler::OnPointerEnter);
}
GameObject* ExecutePointerExitInParents(GameObject* t, PointerEventData& d) {
    return ExecuteInParents(t, d, &IPointerExitHandler::OnPointerExit);
}

// ------------------------------------------------------------------------------------------- EventSystem

EventSystem::EventSystem(Engine& engine) : m_engine(engine) {
    engine.GetWorld().AddSystem(this);
}

EventSystem::~EventSystem() = default;

void EventSystem::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Input || !m_enabled) return;
    // Handlers cannot touch the frame's input, so the list is read in place.
    const std::vector<Input::PointerChange>& changes = m_engine.GetInput().PointerChanges();
    m_seen.clear();
    for (const Input::PointerChange& change : changes) {
        // Asked before operator[] makes the entry. A new pointer starts at the change's position,
        // so a finger landing at (300, 200) gets delta (0, 0), not (300, 200).
        const bool known = m_pointers.count(change.pointerId) > 0;
        PointerEventData& data = m_pointers[change.pointerId];
        data.pointerId = change.pointerId;
        if (!known) data.position = change.position;
        m_seen.push_back(change.pointerId);
        using Kind = Input::PointerChange::Kind;
        switch (change.kind) {
            case Kind::Down:
                ProcessDown(data, change.position);
                break;
            case Kind::Move:
                ProcessMove(data, change.position);
                break;
            case Kind::Up: {
                const bool lifted = change.pointerId != -1;  // a touch ends with its finger; the mouse stays
                ProcessUp(data, change.position, lifted);
                // Only after ProcessUp, since data refers into the map. The id starts afresh if it
                // returns.
                if (lifted) m_pointers.erase(change.pointerId);
                break;
            }
        }
    }
    // Held pointers that stayed still: what lies under them may have moved (a finger resting where the next
    // slot appears fills it). A resting mouse is tested again when it moves or presses: hover alone
    // triggers nothing in the game, and a hit test every frame is most of an idle frame's cost.
    m_still.clear();
    // Ids are gathered first so that the map is not being walked while handlers run.
    for (const auto& [id, data] : m_pointers)
        if (data.pressed && std::find(m_seen.begin(), m_seen.end(), id) == m_seen.end())
            m_still.push_back(id);
    for (int id : m_still) {
        auto it = m_pointers.find(id);
        if (it == m_pointers.end()) continue;
        it->second.delta = glm::vec2(0.0f);
        Hover(it->second);
    }
}

// Only the front hit is kept. A miss also drops the old object, so later handler searches find
// nothing.
void EventSystem::TestAt(PointerEventData& data, glm::vec2 position) {
    const std::vector<RaycastResult> hits = RaycastAll(position);
    if (hits.empty()) {
        data.currentRaycastObject.Reset();
        data.pointerCurrentRaycast = RaycastResult{};
        data.pointerCurrentRaycast.screenPosition = position;
        return;
    }
    data.currentRaycastObject = hits.front().gameObject;
    data.pointerCurrentRaycast = hits.front();
}

void EventSystem::ProcessDown(PointerEventData& data, glm::vec2 position) {
    data.delta = position - data.position;
    data.position = position;
    data.pressPosition = position;
    data.pressed = true;
    // Set before any handler runs: one that clears it during the press stops the click, as
    // ProcessUp reads it.
    data.eligibleForClick = true;
    data.used = false;
    TestAt(data, position);
    // Enter comes before the press, so a finger landing without earlier hover enters its object
    // first.
    HandleEnterExit(data, data.currentRaycastObject.Get());
    // An enter handler may have destroyed what is under the pointer: then nothing takes the press.
    GameObject* current = data.currentRaycastObject.Get();
    GameObject* pressed = ExecutePointerDownInParents(current, data);
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(current);
    // Stored after the down handlers, which therefore do not find this press's object here yet. An
    // object that only handles clicks is recorded without a call, so that ProcessUp can match it.
    data.pointerPress = pressed;
    data.rawPointerPress = current;
}

void EventSystem::ProcessMove(PointerEventData& data, glm::vec2 position) {
    data.delta = position - data.position;
    data.position = position;
    Hover(data);
}

void EventSystem::ProcessUp(PointerEventData& data, glm::vec2 position, bool lifted) {
    data.delta = position - data.position;
    data.position = position;
    TestAt(data, position);
    if (GameObject* pressed = data.pointerPress.Get()) ExecutePointerUp(pressed, data);
    GameObject* pressed = data.pointerPress.Get();
    // Searched from what is under the pointer now, so press and release on different children of
    // the button that took the press still click it. If a child's down handler took the press and
    // only its parent handles clicks, the two differ and no click follows.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(data.currentRaycastObject.Get());
    if (pressed && pressed == clickHandler && data.eligibleForClick) ExecutePointerClick(pressed, data);
    // Cleared after release and click, whose handlers still see the press; the exits and enters
    // below see it as over.
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pressed = false;
    data.eligibleForClick = false;
    HandleEnterExit(data, lifted ? nullptr : data.currentRaycastObject.Get());
}

void EventSystem::Hover(PointerEventData& data) {
    TestAt(data, data.position);
    HandleEnterExit(data, data.currentRaycastObject.Get());
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newTarget) {
    // Nothing is under the pointer, or no live object was entered before. After a destroyed target
    // its surviving parents exit here, and those above the new target are entered again below,
    // because CommonRoot then gets null.
    if (!newTarget || !data.pointerEnter) {
        const std::vector<Ref<GameObject>> hovered = std::move(data.hovered);
        data.hovered.clear();
        for (const Ref<GameObject>& h : hovered)
            ExecutePointerExit(h.Get(), data);
        if (!newTarget) {
            data.pointerEnter.Reset();
            return;
        }
    }
    Ref<GameObject> target(newTarget);
    if (data.pointerEnter && data.pointerEnter == target) return;
    // Going from Panel > Row > Icon to Panel > Button, the common object is Panel: Icon and Row
    // exit, Button enters, Panel hears nothing.
    GameObject* common = CommonRoot(data.pointerEnter.Get(), newTarget);
    // The chains are taken as handles before any handler runs: handlers may destroy objects on them.
    const std::vector<Ref<GameObject>> leaving = ChainUpTo(data.pointerEnter.Get(), common);
    const std::vector<Ref<GameObject>> entering = ChainUpTo(newTarget, common);
    for (const Ref<GameObject>& r : leaving) {
        ExecutePointerExit(r.Get(), data);
        std::erase_if(data.hovered, [&](const Ref<GameObject>& h) { return h == r || !h; });
    }
    // Switched between the loops: exit handlers read the old object, enter handlers the new one.
    data.pointerEnter = target;
    for (const Ref<GameObject>& r : entering) {
        if (!r) continue;
        ExecutePointerEnter(r.Get(), data);
        data.hovered.push_back(r);
    }
}

// UI hits are appended first, so TestAt, which takes the front, prefers a UI element to a collider
// however near.
std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    std::vector<RaycastResult> results;
    UiSystem& ui = m_engine.Ui();
    ui.Refresh();
    for (const UiSystem::Hit& hit : ui.Raycast(screenPoint)) {
        RaycastResult r;
        r.gameObject = hit.graphic->GetGameObject();
        r.ui = true;
        r.canvas = hit.canvas;
        r.worldPosition = glm::vec3(screenPoint, 0.0f);
        r.screenPosition = screenPoint;
        results.push_back(r);
    }
    // Beside a pillar-boxed view there is no scene to touch.
    const Camera* camera = m_engine.Cameras().Main();
    // Without a main camera only UI hits come back. Reach is the depth between the clip planes:
    // near 0.5 and far 1000 give 999.5.
    if (camera && camera->ContainsScreenPoint(screenPoint)) {
        const Ray ray = camera->ScreenPointToRay(screenPoint);
        const float reach = camera->farClipPlane - camera->nearClipPlane;
        for (const ColliderHit& hit : RaycastColliders(m_engine.GetWorld(), ray, reach)) {
            RaycastResult r;
            r.gameObject = hit.collider->GetGameObject();
            r.distance = hit.distance;
            r.worldPosition = hit.point;
            r.screenPosition = screenPoint;
            results.push_back(r);
        }
    }
    return results;
}

// Nothing is merged: an object with two hits is listed twice.
std::vector<GameObject*> EventSystem::ObjectsUnder(glm::vec2 screenPoint) {
    std::vector<GameObject*> out;
    for (const RaycastResult& r : RaycastAll(screenPoint))
        out.push_back(r.gameObject);
    return out;
}

bool EventSystem::IsPointerOverUI(glm::vec2 screenPoint) {
    UiSystem& ui = m_engine.Ui();
    ui.Refresh();
    return !ui.Raycast(screenPoint).empty();
}

// Points into m_pointers: other pointers coming and going leave it valid, but lifting this touch
// ends it.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

// Also null when no handler took the press or that object has since been destroyed.
GameObject* EventSystem::PressedObject(int pointerId) const {
    const PointerEventData* data = Pointer(pointerId);
    return data && data->pressed ? data->pointerPress.Get() : nullptr;
}

}  // namespace engine
