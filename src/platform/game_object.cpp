/*
 * Moves owned subtrees between parents and root lists, derives world poses from local ones and
 * spreads the active state down the tree. A change of pose or parent raises a transform's pose
 * version, and its world matrix is worked out again only when next asked for, by comparing
 * versions. A change of activity goes through RefreshActive, which writes the flag first, then
 * tells the world about the behaviours, then descends to the children. Trees without a world take
 * the same paths, but no behaviour is activated or deactivated on them.
 */
#include "platform/game_object.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/world.h"

namespace engine {

namespace {

// The list that owns an object: its parent's children, or the world's root lists.
std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* object, World* world,
                                                      std::vector<std::unique_ptr<GameObject>>* roots,
                                                      std::vector<std::unique_ptr<GameObject>>* persistent);

}  // namespace

// ---------------------------------------------------------------------------------------------- Transform

Transform* Transform::Parent() const {
    // Transforms keep no parent link of their own; the owners' links are the single source, so the
    // two cannot disagree.
    return m_owner->m_parent ? m_owner->m_parent->GetTransform() : nullptr;
}

// Moves the owning pointer from the old list to the new one, then repairs pose and active state.
// Passing the current parent changes nothing, not even the sibling order.
void Transform::SetParent(Transform* parent, bool keepWorld) {
    GameObject* self = m_owner;
    GameObject* newParent = parent ? parent->Owner() : nullptr;
    if (newParent == self->m_parent) {
        if (newParent) return;
    }
    // IsChildOf counts the transform itself, so this also catches parenting an object to itself.
    assert(!newParent || !newParent->GetTransform()->IsChildOf(this));  // no cycles
    // Read before the links change, because all three are worked out through the parent chain.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();

    if (newParent) {
        assert(newParent->m_world == self->m_world && "SetParent across the world and a detached tree");
        std::unique_ptr<GameObject> owned;
        if (self->m_parent) {
            auto& list = self->m_parent->m_children;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == self; });
            assert(it != list.end());
            owned = std::move(*it);
            list.erase(it);
            // The old parent's list of active children still holds a raw pointer to this object,
            // so it must be rebuilt before its next use.
            self->m_parent->ChildrenChanged();
        } else if (self->m_world) {
            owned = self->m_world->DetachFromParent(self);
        }
        assert(owned && "SetParent on a detached root: adopt it into the world or build it under its parent");
        // Where asserts are compiled out, this leaves the object as it was: no link has been
        // changed yet.
        if (!owned) return;
        self->m_parent = newParent;
        newParent->m_children.push_back(std::move(owned));
        newParent->ChildrenChanged();
    } else {
        if (!self->m_parent) return;  // already a root
        assert(self->m_world && "a detached child cannot become a root: World::Adopt it instead");
        if (!self->m_world) return;
        auto& list = self->m_parent->m_children;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == self; });
        std::unique_ptr<GameObject> owned = std::move(*it);
        list.erase(it);
        // Has to come before the link is cleared, since the old parent is reached through it.
        self->m_parent->ChildrenChanged();
        self->m_parent = nullptr;
        self->m_world->m_roots.push_back(std::move(owned));
    }

    // A new parent at the address of one gone before must not pass for it.
    ++m_poseVersion;
    // The setters now convert through the new parent. A world position of (5,0,0) under an
    // unrotated, unscaled parent at (2,0,0) becomes a local (3,0,0). Without keepWorld the local
    // values stay and the object moves with its new parent's frame.
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = newParent ? newParent->GetTransform()->LossyScale() : glm::vec3(1.0f);
        // Undoes the parent's scale axis by axis: world scale 6 under a parent scale of 2 gives a
        // local 3. On an axis where the parent's scale is 0 no local value can restore the world
        // scale, so the world value is stored as it is instead of dividing by zero.
        m_localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                 parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                 parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
        ++m_poseVersion;
    }
    // Comes last because it may run callbacks, which then see the finished links and pose. A root
    // counts as having an active parent.
    self->RefreshActive(newParent ? newParent->m_activeInHierarchy : true);
}

int Transform::ChildCount() const {
    return m_owner->ChildCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* c = m_owner->Child(index);
    return c ? c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = m_owner->Find(path);
    return found ? found->GetTransform() : nullptr;
}

// Falls back to 0 for a detached root, or for one that the world's roots do not include.
int Transform::GetSiblingIndex() const {
    GameObject* self = m_owner;
    const auto* list = self->m_parent ? &self->m_parent->m_children : nullptr;
    if (!list) {
        if (!self->m_world) return 0;
        auto roots = self->m_world->Roots();
        auto it = std::find(roots.begin(), roots.end(), self);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == self) return static_cast<int>(i);
    return 0;
}

// A root is reordered within whichever of the world's two root lists holds it, and never crosses
// from one to the other. A detached root has no siblings, so nothing happens.
void Transform::SetSiblingIndex(int index) {
    GameObject* self = m_owner;
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (self->m_parent) {
        list = &self->m_parent->m_children;
    } else if (self->m_world) {
        list = SiblingList(self, self->m_world, &self->m_world->m_roots, &self->m_world->m_persistent);
    }
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == self; });
    if (it == list->end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    // Clamped after the removal, so the index is the final position: moving A to 2 in A B C D
    // gives B C A D. The largest index allowed is then the shortened size, which means the end.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(owned));
    if (self->m_parent) self->m_parent->ChildrenChanged();
}

void Transform::SetAsLastSibling() {
    // Larger than a real list would be; SetSiblingIndex clamps it to the end.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const GameObject* go = m_owner; go; go = go->m_parent)
        if (go->GetTransform() == ancestor) return true;
    return false;
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    m_localRotation = glm::quat(glm::radians(degrees));
    ++m_poseVersion;
}

// Worked out from the quaternion, so the angles may differ from those given to SetLocalEulerAngles
// while describing the same rotation.
glm::vec3 Transform::LocalEulerAngles() const {
    return glm::degrees(glm::eulerAngles(m_localRotation));
}

// Translation times rotation times scale, written out: the same values as the three products (each of
// them multiplies by a 0 or a 1 but once), at a fraction of the cost, which every walk of the scene pays
// for every object every frame.
glm::mat4 Transform::LocalMatrix() const {
    // The columns of the rotation matrix are the rotated axes; scaling each one by its own factor
    // applies the scale before the rotation.
    const glm::mat3 r = glm::mat3_cast(m_localRotation);
    return glm::mat4(glm::vec4(r[0] * m_localScale.x, 0.0f), glm::vec4(r[1] * m_localScale.y, 0.0f),
                     glm::vec4(r[2] * m_localScale.z, 0.0f), glm::vec4(m_localPosition, 1.0f));
}

// Recurses to the root first, so that the caches are refreshed from the top down and the parent's
// is current when this one is compared with it.
const glm::mat4& Transform::LocalToWorld() const {
    if (const Transform* parent = Parent()) parent->LocalToWorld();
    return LocalToWorldBelowFreshParent();
}

// The parent's cache is read without being checked. If it is out of date, this one is built from
// an old matrix, so the caller must have refreshed the parent first.
const glm::mat4& Transform::LocalToWorldBelowFreshParent() const {
    const Transform* parent = Parent();
    const uint64_t parentVersion = parent ? parent->m_world.version : 0;
    WorldCache& c = m_world;
    // All three must match. If the parent's version goes from 4 to 5, a child that recorded 4
    // recomputes and raises its own version, which in turn makes its children recompute. A root
    // compares against a null parent and version 0.
    if (c.pose == m_poseVersion && c.parent == parent && c.parentVersion == parentVersion) return c.matrix;
    c.matrix = parent ? parent->m_world.matrix * LocalMatrix() : LocalMatrix();
    c.pose = m_poseVersion;
    c.parent = parent;
    c.parentVersion = parentVersion;
    ++c.version;
    return c.matrix;
}

// Needs only the parent's matrix, so this transform's own cache is neither read nor refreshed.
glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    if (!parent) return m_localPosition;
    return glm::vec3(parent->LocalToWorld() * glm::vec4(m_localPosition, 1.0f));
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * m_localRotation : m_localRotation;
}

// Multiplies the scales axis by axis and ignores the rotations between them, so below a rotated
// parent with uneven scale it is only an approximation of the true world scale.
glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * m_localScale : m_localScale;
}

void Transform::SetPosition(glm::vec3 world) {
    const Transform* parent = Parent();
    m_localPosition = parent ? glm::vec3(parent->WorldToLocal() * glm::vec4(world, 1.0f)) : world;
    ++m_poseVersion;
}

void Transform::SetRotation(glm::quat world) {
    const Transform* parent = Parent();
    // Solves parentRotation * local = world for local, which is why the inverse stands on the
    // left.
    m_localRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
    ++m_poseVersion;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

// --------------------------------------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object's fields are still whole.
    m_children.clear();
    // Left to the implicit member destruction, the components would go after the name, the
    // children and the transform, as they are declared before them.
    m_components.clear();
}

std::unique_ptr<GameObject> GameObject::Make(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

// Only the object's own flag is set here. Under an inactive parent the hierarchy state stays
// false, and no callbacks run until the parent becomes active.
void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    World::CallbackScope scope(m_world);
    RefreshActive(m_parent ? m_parent->m_activeInHierarchy : true);
}

// Dead objects count as inactive whatever their flags say. The new state is stored before the
// callbacks run, so they see it, and an object's behaviours are handled before its children.
void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && m_activeSelf && IsAlive();
    if (now != m_activeInHierarchy) {
        SetActiveInHierarchy(now);
        if (m_world) {
            // Index loops: a callback may add components or children.
            for (size_t i = 0; i < m_components.size(); ++i) {
                auto* b = dynamic_cast<Behaviour*>(m_components[i].get());
                if (!b || !b->IsAlive()) continue;
                if (now)
                    m_world->ActivateBehaviour(b);
                else
                    m_world->DeactivateBehaviour(b);
                if (m_activeInHierarchy != now) return;  // a callback flipped it back; that call did the rest
            }
        }
    }
    // Runs even when this object's own state did not change; children whose state is already right
    // fire nothing.
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->RefreshActive(m_activeInHierarchy);
}

GameObject* GameObject::AddChild(std::string name) {
    auto child = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = child.get();
    raw->m_parent = this;
    raw->m_world = m_world;
    // Copied straight from the parent: the new object has no components yet, so there is no
    // callback to run.
    raw->m_activeInHierarchy = m_activeInHierarchy;
    m_children.push_back(std::move(child));
    ChildrenChanged();
    return raw;
}

const std::vector<GameObject*>& GameObject::RebuildActiveChildren() const {
    m_activeChildren.clear();  // keeps its room: a list that changes often settles without allocating
    for (const auto& child : m_children)
        if (child->m_activeInHierarchy && child->IsAlive()) m_activeChildren.push_back(child.get());
    m_activeChildrenStale = false;
    return m_activeChildren;
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[index].get();
}

// Inactive children are found, dead ones are not. For "a/b" the first pass matches "a" and leaves
// "b", the second matches "b" and stops. It does not backtrack: if two children are named "a" and
// only the second has a "b", the result is nullptr. An empty path returns this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->m_children) {
            if (child->IsAlive() && child->m_name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    // Makes the cached draw mask unknown before any callback can run.
    m_drawKinds = -1;
    if (!m_world) return;
    World::CallbackScope scope(m_world);
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        // Registered even while the object is inactive; activation waits for RefreshActive.
        m_world->RegisterBehaviour(b);
        if (m_activeInHierarchy) m_world->ActivateBehaviour(b);
    }
}

std::unique_ptr<GameObject> GameObject::CloneTree() const {
    auto copy = std::unique_ptr<GameObject>(new GameObject(m_name));
    copy->m_tag = m_tag;
    copy->m_activeSelf = m_activeSelf;
    // The copy has no parent, so its own flag alone decides. A copy of an object that was inactive
    // only through an ancestor comes out active.
    copy->m_activeInHierarchy = m_activeSelf;
    copy->m_transform.m_localPosition = m_transform.m_localPosition;
    copy->m_transform.m_localRotation = m_transform.m_localRotation;
    copy->m_transform.m_localScale = m_transform.m_localScale;
    for (const auto& c : m_components) {
        if (!c->IsAlive()) continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->m_gameObject = copy.get();
        copy->m_components.push_back(std::move(cc));
    }
    for (const auto& child : m_children) {
        if (!child->IsAlive()) continue;
        std::unique_ptr<GameObject> cc = child->CloneTree();
        cc->m_parent = copy.get();
        copy->m_children.push_back(std::move(cc));
    }
    // Each child was cloned as if it were a root. Under an inactive copy, a child with its own
    // flag set is still marked active until this corrects it. With no world set, no callbacks run.
    for (auto& child : copy->m_children)
        child->RefreshActive(copy->m_activeInHierarchy);
    return copy;
}

// Builds the path from the object upwards, putting each parent's name in front. The third of three
// live siblings named "Enemy" becomes "Enemy[2]", the first stays "Enemy". Dead siblings are not
// counted, so an index can drop when an earlier one dies. Find compares whole names and does not
// interpret the suffix.
std::string GameObject::Path() const {
    auto segment = [](const GameObject* go, const std::vector<GameObject*>& siblings) {
        int index = 0;
        for (const GameObject* s : siblings) {
            if (s == go) break;
            if (s->m_name == go->m_name && s->IsAlive()) ++index;
        }
        return index == 0 ? go->m_name : go->m_name + "[" + std::to_string(index) + "]";
    };
    std::string path;
    for (const GameObject* go = this; go; go = go->m_parent) {
        std::vector<GameObject*> siblings;
        if (go->m_parent) {
            for (const auto& c : go->m_parent->m_children)
                siblings.push_back(c.get());
        } else if (go->m_world) {
            siblings = go->m_world->Roots();
        }
        const std::string part = segment(go, siblings);
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

// Sets only the pointers; behaviours are neither registered nor activated here.
void GameObject::SetWorldRecursive(World* world) {
    m_world = world;
    for (auto& child : m_children)
        child->SetWorldRecursive(world);
}

// Marks the whole subtree, children first, without freeing anything or running callbacks from
// here. The flag is cleared through SetActiveInHierarchy so that the parent rebuilds its list of
// active children.
void GameObject::MarkDeadRecursive() {
    for (auto& child : m_children)
        child->MarkDeadRecursive();
    for (auto& c : m_components)
        c->MarkDead();
    SetActiveInHierarchy(false);
    MarkDead();
}

// ---------------------------------------------------------------------------------------------- Component

Transform* Component::GetTransform() const {
    return m_gameObject ? m_gameObject->GetTransform() : nullptr;
}

World* Component::GetWorld() const {
    return m_gameObject ? m_gameObject->GetWorld() : nullptr;
}

// The flag is stored in every case, but the world is told only when the behaviour is alive on an
// active object in a world.
void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    GameObject* go = GetGameObject();
    if (!go || !go->GetWorld() || !go->ActiveInHierarchy() || !IsAlive()) return;
    World::CallbackScope scope(go->GetWorld());
    if (enabled)
        go->GetWorld()->ActivateBehaviour(this);
    else
        go->GetWorld()->DeactivateBehaviour(this);
}

bool Behaviour::IsActiveAndEnabled() const {
    const GameObject* go = GetGameObject();
    return m_enabled && go && go->InWorld() && go->ActiveInHierarchy() && IsAlive();
}

namespace {

// Returns nullptr when neither list holds the object, which SetSiblingIndex takes as nothing to
// do.
std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* object, World*,
                                                      std::vector<std::unique_ptr<GameObject>>* roots,
                                                      std::vector<std::unique_ptr<GameObject>>* persistent) {
    for (auto* list : {roots, persistent})
        for (auto& p : *list)
            if (p.get() == object) return list;
    return nullptr;
}

}  // namespace

}  // namespace engine
