#pragma once
// Pointer events. Each frame, in the Input phase, the event system takes the frame's pointer changes (the
// mouse is pointer -1, a touch is its finger id) and for each one hit tests the screen point: UI first
// (every canvas, topmost first, elements that accept raycasts), then the colliders along the main camera's
// ray, nearest first. Only the first hit counts for delivery:
//   - press: to the first object from the hit up through its parents with a press handler (if none, the
//     first with a click handler); that object "took the press";
//   - release: always to the object that took the press, wherever the pointer is;
//   - click: on release, when the object found from the hit under the pointer by the same search for a
//     click handler is the object that took the press;
//   - enter / exit: when the pointer's hit object changes (button held or not), exit goes to the old object
//     and its parents up to the first ancestor shared with the new one, enter to the new object and its
//     parents up to that ancestor. A lifted touch exits everything it was over.
// A held pointer that does not move is tested again each frame, so objects moving under it are entered too;
// a mouse resting with its button up is not (its next move or press tests it).
// Handlers may destroy any object, including the one being handled: the pointer state holds only Refs.
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object.h"
#include "platform/world.h"

namespace engine {

class Engine;
class Canvas;

// One object under a screen point. `gameObject` is borrowed for the current call.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    bool ui = false;                // a UI graphic (else a collider)
    Canvas* canvas = nullptr;       // the canvas of a UI hit
    float distance = 0.0f;          // along the camera ray (colliders)
    glm::vec3 worldPosition{0.0f};  // the hit point (colliders: world; UI: screen pixels, z = 0)
    glm::vec2 screenPosition{0.0f};
};

struct PointerEventData {
    int pointerId = -1;                    // -1: the mouse's left button; otherwise a touch's finger id
    int button = 0;                        // the mouse button (always 0: the left one is the finger)
    glm::vec2 position{0.0f};              // screen pixels, origin bottom-left
    glm::vec2 delta{0.0f};                 // movement since this pointer's previous event
    glm::vec2 pressPosition{0.0f};         // where the current (or last) press began
    Ref<GameObject> pointerPress;          // the object that took the press, while pressed
    Ref<GameObject> rawPointerPress;       // the object hit at the press, handler or not
    Ref<GameObject> pointerEnter;          // the object the pointer is over (the first hit)
    std::vector<Ref<GameObject>> hovered;  // pointerEnter and the parents that were entered with it
    Ref<GameObject> currentRaycastObject;  // the first hit of the latest test
    RaycastResult pointerCurrentRaycast;   // its details (the object pointer inside is borrowed: use the Ref)
    bool eligibleForClick = false;
    bool pressed = false;  // the pointer is down
    bool used = false;     // a handler may set it; the event system does not read it
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

// ---- delivering an event to a given object: an ordinary call the game may make.
// The plain forms call every active and enabled handler on `target` itself and return whether there was
// one. The InParents forms search from `target` up through its parents and deliver to the first object
// with a handler; they return that object (nullptr: none). A null target is ignored.
bool ExecutePointerDown(GameObject* target, PointerEventData& data);
bool ExecutePointerUp(GameObject* target, PointerEventData& data);
bool ExecutePointerClick(GameObject* target, PointerEventData& data);
bool ExecutePointerEnter(GameObject* target, PointerEventData& data);
bool ExecutePointerExit(GameObject* target, PointerEventData& data);
GameObject* ExecutePointerDownInParents(GameObject* target, PointerEventData& data);
GameObject* ExecutePointerUpInParents(GameObject* target, PointerEventData& data);
GameObject* ExecutePointerClickInParents(GameObject* target, PointerEventData& data);
GameObject* ExecutePointerEnterInParents(GameObject* target, PointerEventData& data);
GameObject* ExecutePointerExitInParents(GameObject* target, PointerEventData& data);

// Whether `target` has an active and enabled handler of the interface H.
template <class H>
bool HasEventHandler(const GameObject* target);
// The first object from `target` up through its parents with a handler of H (nullptr: none).
template <class H>
GameObject* GetEventHandler(GameObject* target);

class EventSystem : public FrameSystem {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    void OnFramePhase(FramePhase phase) override;

    // Everything under the screen point, in delivery order: UI hits (topmost canvas first, topmost element
    // first), then collider hits along the main camera's ray (nearest first). Lays out the UI first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
    std::vector<GameObject*> ObjectsUnder(glm::vec2 screenPoint);  // the objects of RaycastAll
    bool IsPointerOverUI(glm::vec2 screenPoint);

    // The state of a pointer the system has seen (nullptr: never seen, or a lifted touch).
    const PointerEventData* Pointer(int pointerId) const;
    // The object that took the press of the pointer, while it is held (nullptr otherwise).
    GameObject* PressedObject(int pointerId) const;

    // Stops delivering (the automation driver may turn it off to inspect a frame); on by default.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool Enabled() const { return m_enabled; }

private:
    void ProcessDown(PointerEventData& data, glm::vec2 position);
    void ProcessMove(PointerEventData& data, glm::vec2 position);
    void ProcessUp(PointerEventData& data, glm::vec2 position, bool lifted);
    void Hover(PointerEventData& data);  // hit test at data.position and enter / exit
    void TestAt(PointerEventData& data, glm::vec2 position);
    void HandleEnterExit(PointerEventData& data, GameObject* newTarget);

    Engine& m_engine;
    std::map<int, PointerEventData> m_pointers;
    std::vector<int> m_seen, m_still;  // per frame, kept so that a steady frame allocates nothing
    bool m_enabled = true;
};

// ------------------------------------------------------------------------------------------- templates

template <class H>
bool HasEventHandler(const GameObject* target) {
    if (!target || !target->IsAlive()) return false;
    for (const auto& c : target->Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && dynamic_cast<H*>(b) && b->IsActiveAndEnabled()) return true;
    }
    return false;
}

template <class H>
GameObject* GetEventHandler(GameObject* target) {
    for (GameObject* go = target; go; go = go->Parent())
        if (HasEventHandler<H>(go)) return go;
    return nullptr;
}

}  // namespace engine
