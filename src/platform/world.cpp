/*
 * Owns the tree of game objects and drives it frame by frame. Scene roots and persistent roots own
 * the objects, while separate lists of borrowed Behaviour pointers decide who gets callbacks. New
 * trees enter through Adopt, which settles their active state and wakes their behaviours; Step
 * then starts and updates them. Destruction has three stages: Destroy marks and queues,
 * FlushDestroyed runs the farewell callbacks, and FreeDestroyed releases the memory, which during
 * a frame happens at its end so that pointers held by the loops stay valid. A scene change
 * requested inside a frame also waits for that end.
 */
#include "platform/world.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdint>

#include "platform/log.h"

namespace engine {

World::World() = default;

World::~World() {
    // Teardown of the whole run: memory only, no callbacks (the services they would reach are going too).
    m_behaviours.clear();
    // The borrowed pointers go before the root lists, whose clearing frees the components they
    // point to.
    m_pendingStart.clear();
    m_roots.clear();
    m_persistent.clear();
}

// ------------------------------------------------------------------------------------------------ objects

GameObject* World::Adopt(std::unique_ptr<GameObject> tree, Transform* parent, bool keepWorld) {
    assert(tree && !tree->m_parent && !tree->m_world && "Adopt takes a detached root");
    CallbackScope scope(this);
    GameObject* raw = tree.get();
    // Read while the tree is still detached, when local and world placement are the same. With
    // keepWorld they are set again as world values after linking: under an unrotated, unscaled
    // parent at x = 10, a copy placed at x = 3 stays at 3 in the world and gets local x = -7.
    const glm::vec3 pos = raw->GetTransform()->LocalPosition();
    const glm::quat rot = raw->GetTransform()->LocalRotation();
    raw->SetWorldRecursive(this);
    if (parent) {
        raw->m_parent = parent->Owner();
        parent->Owner()->m_children.push_back(std::move(tree));
        parent->Owner()->ChildrenChanged();
        if (keepWorld) {
            raw->GetTransform()->SetPosition(pos);
            raw->GetTransform()->SetRotation(rot);
        }
    } else {
        m_roots.push_back(std::move(tree));
    }
    // Detached trees carry their flags but had no callbacks; compute the active state as seen from here
    // without firing anything, then wake the behaviours in tree order.
    const bool parentActive = raw->m_parent ? raw->m_parent->m_activeInHierarchy : true;
    // An object is active when its own flag and all its ancestors allow it, so a child with its
    // flag set below an inactive parent still settles as inactive. The lambda takes itself as a
    // parameter in order to recurse.
    auto settle = [](GameObject* go, bool active, auto& self) -> void {
        go->SetActiveInHierarchy(active && go->m_activeSelf);
        for (auto& c : go->m_children)
            self(c.get(), go->m_activeInHierarchy, self);
    };
    settle(raw, parentActive, settle);
    // Must come after settle, because RegisterTree reads m_activeInHierarchy to choose whom to
    // wake.
    RegisterTree(raw);
    return raw;
}

// Works from a list collected beforehand, since an Awake or OnEnable may add children or
// components and so change the vectors being walked. Every behaviour found is registered before
// the first one wakes.
void World::RegisterTree(GameObject* root) {
    std::vector<Behaviour*> found;
    auto collect = [&](GameObject* go, auto& self) -> void {
        for (auto& c : go->m_components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) found.push_back(b);
        for (auto& child : go->m_children)
            self(child.get(), self);
    };
    collect(root, collect);
    for (Behaviour* b : found)
        RegisterBehaviour(b);
    for (Behaviour* b : found) {
        GameObject* go = b->GetGameObject();
        // Checked per behaviour at its turn: an earlier Awake in the same tree may have destroyed
        // or deactivated this one.
        if (b->IsAlive() && go->m_activeInHierarchy) ActivateBehaviour(b);
    }
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    if (parent) return parent->Owner()->AddChild(std::move(name));
    return Adopt(GameObject::Make(std::move(name)));
}

// Position and rotation are world values even with a parent: they are set on the detached copy,
// and Adopt restores them after linking because keepWorld is true.
GameObject* World::Instantiate(const GameObject& tmpl, glm::vec3 position, glm::quat rotation,
                               Transform* parent) {
    std::unique_ptr<GameObject> copy = tmpl.CloneTree();
    copy->GetTransform()->SetLocalPosition(position);
    copy->GetTransform()->SetLocalRotation(rotation);
    return Adopt(std::move(copy), parent, true);
}

GameObject* World::Instantiate(const GameObject& tmpl, Transform* parent) {
    // Without keepWorld, the template's local placement is kept and now counts relative to the
    // parent.
    return Adopt(tmpl.CloneTree(), parent, false);
}

// The object counts as dead as soon as this returns, though its memory may live on until the end
// of the frame. Marking it also makes a second Destroy of it, or of anything below it, a no-op, so
// an object enters the queue once. A null object is ignored.
void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    if (delaySeconds > 0.0f) {
        // Not marked dead yet; Step calls Destroy again when the time comes. At time 10 with a
        // delay of 2, that is the first frame whose time reaches 12.
        m_delayedDestroy.push_back({Ref<GameObject>(object), m_time.time + delaySeconds});
        return;
    }
    object->MarkDeadRecursive();
    m_destroyQueue.push_back(object);
    FinishDestroyUnlessBusy();
}

void World::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    component->MarkDead();
    m_destroyComponents.push_back(component);
    FinishDestroyUnlessBusy();
}

void World::FinishDestroyUnlessBusy() {
    // Outside a frame and outside any callback nothing is walking the tree: finish the destruction now.
    if (m_inFrame || m_callbackDepth > 0) return;
    // Callbacks first, memory second: OnDisable and OnDestroy still need the object.
    FlushDestroyed();
    FreeDestroyed();
}

// Moves ownership to m_persistent, which SwitchScene does not walk. The object's address stays the
// same. A root that is already persistent is not found in m_roots and is left as it is.
void World::DontDestroyOnLoad(GameObject* root) {
    if (!root || root->m_parent) return;  // only roots survive scene changes
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](auto& p) { return p.get() == root; });
    if (it == m_roots.end()) return;
    m_persistent.push_back(std::move(*it));
    m_roots.erase(it);
}

// Hands over ownership of a root from either list; a caller that drops the result frees the whole
// tree. Gives nullptr for an object that has a parent.
std::unique_ptr<GameObject> World::DetachFromParent(GameObject* object) {
    for (auto* list : {&m_roots, &m_persistent}) {
        auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == object; });
        if (it != list->end()) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list->erase(it);
            return owned;
        }
    }
    return nullptr;
}

// Scene roots come first, then persistent ones; RootIndex numbers them in the same order.
std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(m_roots.size() + m_persistent.size());
    for (auto& r : m_roots)
        out.push_back(r.get());
    for (auto& r : m_persistent)
        out.push_back(r.get());
    return out;
}

// Includes inactive objects and dead ones whose memory has not been released yet.
size_t World::ObjectCount() const {
    size_t n = 0;
    auto count = [&](const GameObject& go, auto& self) -> void {
        ++n;
        for (auto& c : go.Children())
            self(*c, self);
    };
    for (GameObject* r : Roots())
        count(*r, count);
    return n;
}

// Each part names a child of the previous match, and "[n]" picks among living siblings of the same
// name, counted from 0 and defaulting to 0. "Room/Chair[1]" takes the first root called Room, then
// its second child called Chair. An empty path gives nullptr, and a trailing slash is ignored.
GameObject* World::FindByPath(std::string_view path) const {
    std::vector<GameObject*> candidates = Roots();
    GameObject* current = nullptr;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        int wanted = 0;
        if (!part.empty() && part.back() == ']') {
            const size_t open = part.rfind('[');
            if (open == std::string_view::npos) return nullptr;
            // For "Chair[12]" the size is 9 and open is 5, so 9 - 5 - 2 = 2 characters remain:
            // "12".
            const std::string_view digits = part.substr(open + 1, part.size() - open - 2);
            // from_chars, not stoi: an index too large for an int is a path to nothing, not an exception.
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), wanted);
            // Rejects "[]", "[1x]" and "[-1]" as well as an index out of range.
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || wanted < 0)
                return nullptr;
            part = part.substr(0, open);
        }
        GameObject* next = nullptr;
        int seen = 0;
        for (GameObject* c : candidates) {
            if (!c->IsAlive() || c->Name() != part) continue;
            if (seen++ == wanted) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        candidates.clear();
        for (auto& c : current->Children())
            candidates.push_back(c.get());
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current;
}

// ------------------------------------------------------------------------------------------- behaviours

void World::RegisterBehaviour(Behaviour* b) {
    // One entry per behaviour: a second one would update it twice a frame.
    if (b->m_registered) return;
    b->m_registered = true;
    m_behaviours.push_back(b);
}

// Brings a behaviour as far as its state allows: Awake once, OnEnable if it is enabled, then a
// place in the queue for Start. Each flag is set before its callback, so a nested activation from
// inside the callback does not repeat it.
void World::ActivateBehaviour(Behaviour* b) {
    if (!b->m_awoken) {
        b->m_awoken = true;
        b->Awake();
        // Awake may have destroyed the behaviour or switched its object off; then neither OnEnable
        // nor a Start may follow from this call.
        if (!b->IsAlive() || !b->GetGameObject()->m_activeInHierarchy) return;
    }
    if (b->m_enabled && !b->m_enabledCalled) {
        b->m_enabledCalled = true;
        b->OnEnable();
    }
    // Disabled behaviours are queued too, and Step holds them until they are enabled. The search
    // keeps repeated activation from queueing one twice.
    if (!b->m_started && std::find(m_pendingStart.begin(), m_pendingStart.end(), b) == m_pendingStart.end())
        m_pendingStart.push_back(b);
}

void World::DeactivateBehaviour(Behaviour* b) {
    // OnDisable goes only to a behaviour whose OnEnable was called and not yet answered.
    if (!b->m_enabledCalled) return;
    b->m_enabledCalled = false;
    b->OnDisable();
}

// ------------------------------------------------------------------------------------------------ scenes

void World::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    m_scenes[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
    return m_scenes.find(name) != m_scenes.end();
}

void World::LoadScene(std::string name) {
    if (!HasScene(name)) {
        log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // A later request in the same frame replaces this one, since just one name is held. Outside a
    // frame the switch happens before the call returns.
    m_pendingScene = std::move(name);
    if (!m_inFrame) SwitchScene();
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(std::string name) {
    if (!HasScene(name)) {
        log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    // Step advances the operation and triggers the switch. There is one slot, so a new call takes
    // the place of a load still under way. An unknown name gives nullptr, which the caller must
    // expect.
    m_asyncLoad = std::make_shared<SceneLoadOperation>();
    m_asyncScene = std::move(name);
    return m_asyncLoad;
}

void World::SwitchScene() {
    const std::string name = std::move(m_pendingScene);
    m_pendingScene.clear();
    // Persistent roots are not in this list and so survive the switch.
    for (auto& root : m_roots)
        if (root->IsAlive()) {
            root->MarkDeadRecursive();
            m_destroyQueue.push_back(root.get());
        }
    // The old scene is gone before the builder runs, so its OnDestroy callbacks come before the
    // new scene's objects exist.
    FlushDestroyed();
    FreeDestroyed();
    m_activeScene = name;
    // The entry exists because both load methods checked HasScene before storing the name.
    m_scenes[name](*this);
}

// ------------------------------------------------------------------------------------------------- frame

void World::AddSystem(FrameSystem* system) {
    m_systems.push_back(system);
}

void World::RemoveSystem(FrameSystem* system) {
    m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), system), m_systems.end());
}

void World::RunPhase(FramePhase phase) {
    // Indexed, with the size read anew each time, so a system may add another during its phase;
    // the new one then joins the same phase.
    for (size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->OnFramePhase(phase);
}

void World::Step(float deltaTime, const std::function<void()>& render) {
    m_inFrame = true;
    m_time.deltaTime = deltaTime;
    m_time.time += deltaTime;
    ++m_time.frameCount;

    // 2. Start, for behaviours that are enabled now; the others wait until they are.
    // In place: a behaviour left waiting (disabled) must not cost an allocation every frame. Behaviours
    // made inside a Start are appended and start next frame.
    if (!m_pendingStart.empty()) {
        // Entries still waiting are moved to the front and the rest of the old range is erased.
        // With A disabled, B ready, C dead and D appended by B's Start, pending is 3 and kept is
        // 1; erasing positions 1 and 2 leaves A and D.
        const size_t pending = m_pendingStart.size();
        size_t kept = 0;
        for (size_t i = 0; i < pending; ++i) {
            Behaviour* b = m_pendingStart[i];
            if (!b->IsAlive() || b->m_started) continue;
            if (!b->IsActiveAndEnabled()) {
                m_pendingStart[kept++] = b;
                continue;
            }
            // Set before the call, so that an activation inside Start does not queue the behaviour
            // again.
            b->m_started = true;
            b->Start();
        }
        m_pendingStart.erase(m_pendingStart.begin() + static_cast<std::ptrdiff_t>(kept),
                             m_pendingStart.begin() + static_cast<std::ptrdiff_t>(pending));
    }

    // 3. Behaviours added during Update are not updated before their Start, next frame.
    RunPhase(FramePhase::Input);
    // Update and LateUpdate share this count, so a behaviour added in between gets neither this
    // frame. The indices stay valid because FreeDestroyed, which shrinks the list, runs after both
    // loops.
    const size_t count = m_behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->m_started && b->IsActiveAndEnabled()) b->Update();
    }
    RunPhase(FramePhase::Tasks);          // 4.
    RunPhase(FramePhase::Animate);        // 5.
    for (size_t i = 0; i < count; ++i) {  // 6.
        Behaviour* b = m_behaviours[i];
        if (b && b->m_started && b->IsActiveAndEnabled()) b->LateUpdate();
    }
    RunPhase(FramePhase::Late);

    // 7.
    if (!m_delayedDestroy.empty()) {
        std::vector<DelayedDestroy> due;
        // Entries not yet due move to the front in their old order. The due ones leave the list
        // before any of them is destroyed.
        auto split = std::stable_partition(m_delayedDestroy.begin(), m_delayedDestroy.end(),
                                           [&](const DelayedDestroy& d) { return d.at > m_time.time; });
        due.assign(split, m_delayedDestroy.end());
        m_delayedDestroy.erase(split, m_delayedDestroy.end());
        for (auto& d : due)
            if (GameObject* go = d.object.Get()) Destroy(go);
    }
    // Farewell callbacks run before rendering, but the memory stays until the end of the frame.
    FlushDestroyed();
    if (render) render();

    // 8.
    RunPhase(FramePhase::EndOfFrame);
    // A second pass for whatever rendering or the EndOfFrame systems destroyed.
    FlushDestroyed();
    FreeDestroyed();
    if (m_asyncLoad && !m_asyncLoad->isDone) {
        // An operation starting at 0 shows 0.3, 0.6 and 0.9 on successive frames, then holds at
        // 0.9 until allowSceneActivation is set.
        m_asyncLoad->progress = std::min(0.9f, m_asyncLoad->progress + 0.3f);
        if (m_asyncLoad->progress >= 0.9f && m_asyncLoad->allowSceneActivation) {
            // Overrides a name that LoadScene stored during this frame.
            m_pendingScene = m_asyncScene;
            auto op = m_asyncLoad;
            m_asyncLoad.reset();
            op->progress = 1.0f;
            // Set shortly before SwitchScene runs below, so the old scene's OnDestroy callbacks
            // can already see the load as done.
            op->isDone = true;
        }
    }
    // Cleared before the switch, so the builder runs outside the frame and a Destroy there need
    // not wait for a frame to end.
    m_inFrame = false;
    if (!m_pendingScene.empty()) SwitchScene();
}

void World::FlushDestroyed() {
    // Callbacks may destroy more objects; keep going until the queue is quiet.
    size_t done = 0;
    while (done < m_destroyQueue.size()) {
        // Read by index because a callback can append to the queue and move its storage.
        GameObject* go = m_destroyQueue[done++];
        std::vector<Behaviour*> dying;
        auto collect = [&](GameObject* g, auto& self) -> void {
            for (auto& c : g->m_components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) dying.push_back(b);
            for (auto& child : g->m_children)
                self(child.get(), self);
        };
        collect(go, collect);
        for (Behaviour* b : dying) {
            // Clearing each flag before its call gives every behaviour one farewell. If a child
            // and then its parent were destroyed, both are queued and the child's behaviours are
            // collected twice, but the second time their flags are already down. A behaviour that
            // never awoke gets no OnDestroy.
            if (b->m_enabledCalled) {
                b->m_enabledCalled = false;
                b->OnDisable();
            }
            if (b->m_awoken) {
                b->m_awoken = false;
                b->OnDestroy();
            }
        }
        m_freeQueue.push_back(go);
    }
    m_destroyQueue.clear();
    // This list is kept for FreeDestroyed to release, so a second flush in the same frame passes
    // over it again; the lowered flags make that harmless.
    for (size_t i = 0; i < m_destroyComponents.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(m_destroyComponents[i])) {
            if (b->m_enabledCalled) {
                b->m_enabledCalled = false;
                b->OnDisable();
            }
            if (b->m_awoken) {
                b->m_awoken = false;
                b->OnDestroy();
            }
        }
    }
}

// Expects FlushDestroyed to have run, since no callbacks are made from here.
void World::FreeDestroyed() {
    if (m_freeQueue.empty() && m_destroyComponents.empty()) return;
    // Drop the borrowed pointers before the memory goes.
    auto dead = [](Behaviour* b) { return !b->IsAlive(); };
    m_behaviours.erase(std::remove_if(m_behaviours.begin(), m_behaviours.end(), dead), m_behaviours.end());
    m_pendingStart.erase(std::remove_if(m_pendingStart.begin(), m_pendingStart.end(), dead),
                         m_pendingStart.end());

    for (Component* c : m_destroyComponents) {
        GameObject* owner = c->GetGameObject();
        if (!owner || !owner->IsAlive()) continue;  // goes with its object
        auto& list = owner->m_components;
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                   list.end());
        owner->m_drawKinds = -1;
    }
    m_destroyComponents.clear();

    // Free only the topmost dead objects: each takes its subtree along. Decide before freeing anything.
    std::vector<GameObject*> tops;
    // If a child and its parent are both queued, just the parent is chosen, as freeing it frees
    // the child. Doing this in a separate pass matters: once the parent is gone, the child's
    // m_parent can no longer be read.
    for (GameObject* go : m_freeQueue) {
        bool deadAncestor = false;
        for (GameObject* p = go->m_parent; p && !deadAncestor; p = p->m_parent)
            deadAncestor = !p->IsAlive();
        if (!deadAncestor) tops.push_back(go);
    }
    m_freeQueue.clear();
    for (GameObject* go : tops) {
        if (GameObject* parent = go->m_parent) {
            auto& list = parent->m_children;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == go; }),
                       list.end());  // frees go
            parent->ChildrenChanged();
        } else {
            // The returned owner is dropped at once, which frees the tree.
            DetachFromParent(go);
        }
    }
}

void World::SendApplicationPause(bool paused) {
    CallbackScope scope(this);
    // Behaviours registered by one of these callbacks are reached too, because the size is read on
    // each turn.
    for (size_t i = 0; i < m_behaviours.size(); ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->IsActiveAndEnabled()) b->OnApplicationPause(paused);
    }
}

void World::SendApplicationQuit() {
    CallbackScope scope(this);
    for (size_t i = 0; i < m_behaviours.size(); ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->IsActiveAndEnabled()) b->OnApplicationQuit();
    }
}

namespace {

// A root has depth 0.
int Depth(const GameObject* go) {
    int depth = 0;
    for (const GameObject* p = go->Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

}  // namespace

// Persistent roots sort after all scene roots; an object in neither list gets SIZE_MAX.
size_t World::RootIndex(const GameObject* root) const {
    for (size_t i = 0; i < m_roots.size(); ++i)
        if (m_roots[i].get() == root) return i;
    for (size_t i = 0; i < m_persistent.size(); ++i)
        if (m_persistent[i].get() == root) return m_roots.size() + i;
    return SIZE_MAX;
}

// Orders objects as a walk down the tree meets them: holders before their contents, siblings by
// index. The deeper one is first lifted to the other's level, so for depths 3 and 1 x climbs two
// steps. An object is not before itself, as a sort's comparison requires.
bool World::HierarchyBefore(const GameObject* a, const GameObject* b) const {
    const int depthA = Depth(a), depthB = Depth(b);
    const GameObject* x = a;
    const GameObject* y = b;
    for (int d = depthA; d > depthB; --d)
        x = x->Parent();
    for (int d = depthB; d > depthA; --d)
        y = y->Parent();
    if (x == y) return depthA < depthB;  // one holds the other: the holder first
    // Both sit at the same depth, so they climb together until they are siblings or are both
    // roots, where the two parents are null and the loop ends.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    if (!x->Parent()) return RootIndex(x) < RootIndex(y);
    return x->GetTransform()->GetSiblingIndex() < y->GetTransform()->GetSiblingIndex();
}

}  // namespace engine
