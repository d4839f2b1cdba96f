// Implements World::Validate: a walk of the whole tree that the tests run after every frame, so a fault in
// the object model shows up at the frame that made it rather than as a crash much later.
#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/component.h"
#include "platform/world.h"

namespace engine {

// Faults are gathered into one list instead of stopping at the first, so a single broken link can
// show up together with its side effects. Two passes do the work: the tree from its roots, then
// the behaviour list.
std::vector<std::string> World::Validate() const {
    std::vector<std::string> faults;
    const ObjectRegistry& registry = ObjectRegistry::Current();
    // Climbs from the object to its root, because a child counts as being destroyed when an
    // ancestor is queued. With R queued and its child C not, the loop tests C, moves to R and
    // returns true.
    auto queued = [this](const GameObject* go) {
        for (; go; go = go->m_parent)
            if (std::find(m_destroyQueue.begin(), m_destroyQueue.end(), go) != m_destroyQueue.end() ||
                std::find(m_freeQueue.begin(), m_freeQueue.end(), go) != m_freeQueue.end())
                return true;
        return false;
    };
    auto fault = [&faults](const GameObject* go, const std::string& what) {
        faults.push_back(go->Path() + ": " + what);
    };
    // The lambda receives itself as self because it cannot name itself; the explicit void return
    // type lets the recursive call compile.
    auto visit = [&](const GameObject* go, const GameObject* parent, auto& self) -> void {
        if (go->m_parent != parent)
            fault(go,
                  "its parent pointer names " + (go->m_parent ? go->m_parent->Path() : std::string("none")) +
                      ", but it is held by " + (parent ? parent->Path() : std::string("the scene roots")));
        if (go->m_world != this) fault(go, "it is in the tree but does not name this world");
        if (go->GetTransform()->Owner() != go) fault(go, "its transform belongs to another object");
        // A root has no parent, so its own switch decides alone. An object switched on under an
        // inactive parent should read inactive.
        const bool active = go->m_activeSelf && (!parent || parent->m_activeInHierarchy);
        // A destroyed object reads inactive whatever its parent, until it is freed.
        if (go->IsAlive() && go->m_activeInHierarchy != active)
            fault(go, active ? "it reads inactive under an active parent"
                             : "it reads active under an inactive one");
        // A live object must resolve to itself; a dead one must be queued, directly or through an
        // ancestor, and must no longer resolve.
        if (go->IsAlive()) {
            if (registry.Resolve(go->Id()) != go) fault(go, "its handle does not resolve to it");
        } else if (!queued(go)) {
            fault(go, "it was destroyed but is still in the tree");
        } else if (registry.Resolve(go->Id())) {
            fault(go, "it was destroyed but its handle still resolves");
        }
        for (const auto& c : go->m_components) {
            const auto& component = *c;  // typeid of a call's result would be the call's, for clang
            const std::string type = typeid(component).name();
            if (c->m_gameObject != go) fault(go, "a component (" + type + ") names another object");
            if (c->IsAlive() && registry.Resolve(c->Id()) != c.get())
                fault(go, "the handle of a component (" + type + ") does not resolve to it");
            // A component destroyed on its own may stay attached to a live object while it waits
            // in m_destroyComponents.
            const bool pending = std::find(m_destroyComponents.begin(), m_destroyComponents.end(), c.get()) !=
                                 m_destroyComponents.end();
            if (!c->IsAlive() && go->IsAlive() && !pending)
                fault(go, "a destroyed component (" + type + ") is still attached");
        }
        // A list marked stale is not compared. Otherwise the comparison covers order as well as
        // members, so the cached list must follow the order of m_children.
        if (!go->m_activeChildrenStale) {
            std::vector<GameObject*> active;
            for (const auto& child : go->m_children)
                if (child->m_activeInHierarchy && child->IsAlive()) active.push_back(child.get());
            if (active != go->m_activeChildren)
                fault(go, "its list of active children lags behind a change of its children");
        }
        for (const auto& child : go->m_children)
            self(child.get(), go, self);
    };
    ForEachRoot([&](const GameObject* root) { visit(root, nullptr, visit); });
    // This list holds raw pointers apart from the tree, so the walk above can miss a dead
    // behaviour whose object has left the tree.
    for (const Behaviour* b : m_behaviours) {
        if (!b || b->IsAlive()) continue;
        const GameObject* go = b->GetGameObject();
        const bool pending = std::find(m_destroyComponents.begin(), m_destroyComponents.end(), b) !=
                                 m_destroyComponents.end() ||
                             (go && queued(go));
        if (!pending)
            faults.push_back((go ? go->Path() : std::string("(detached)")) +
                             ": a destroyed behaviour is still in the frame's list");
    }
    return faults;
}

}  // namespace engine
