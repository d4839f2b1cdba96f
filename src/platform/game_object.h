#pragma once
// Scene objects: a name, an active flag, a transform, components and owned children.
// A tree is either detached (a template held by the resource store, or one being built by content code:
// no callbacks run on it) or in the world (World::Adopt / World::Instantiate), where behaviours get their
// callbacks. Parents own children, objects own components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"
#include "platform/object.h"

namespace engine {

class Component;
class GameObject;
class World;

// True for a final class that Cloneable made (so that ExactType tells it apart).
template <class T>
constexpr bool IsExactClass() {
    if constexpr (std::is_final_v<T> && requires { typename T::ExactClass; })
        return std::is_same_v<typename T::ExactClass, T>;
    else
        return false;
}

class Transform {
public:
    explicit Transform(GameObject* owner) : m_owner(owner) {}

    GameObject* Owner() const { return m_owner; }
    Transform* Parent() const;
    // Re-parents (nullptr: a scene root). keepWorld keeps the world pose, else the local pose stays.
    void SetParent(Transform* parent, bool keepWorld = true);

    int ChildCount() const;
    Transform* GetChild(int index) const;  // nullptr when out of range
    // Child by '/'-separated names relative to this transform ("a/b"); the first match at each step.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    glm::vec3 LocalPosition() const { return m_localPosition; }
    glm::quat LocalRotation() const { return m_localRotation; }
    glm::vec3 LocalScale() const { return m_localScale; }
    void SetLocalPosition(glm::vec3 p) {
        m_localPosition = p;
        ++m_poseVersion;
    }
    void SetLocalRotation(glm::quat r) {
        m_localRotation = r;
        ++m_poseVersion;
    }
    void SetLocalScale(glm::vec3 s) {
        m_localScale = s;
        ++m_poseVersion;
    }
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalEulerAngles() const;

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(glm::vec3 world);
    void SetRotation(glm::quat world);
    void SetPositionAndRotation(glm::vec3 p, glm::quat r) {
        SetPosition(p);
        SetRotation(r);
    }

    glm::mat4 LocalMatrix() const;
    // Kept from one call to the next while neither this pose nor any above it changes. Valid until the
    // next change of a pose in the scene.
    const glm::mat4& LocalToWorld() const;
    // The same, for a walk of the tree from the roots down that has just asked it of the parent: it looks
    // no further up than that.
    const glm::mat4& LocalToWorldBelowFreshParent() const;
    // Counts the changes of the matrix the last of those two returned: equal counts, equal matrices.
    uint64_t WorldVersion() const { return m_world.version; }
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

private:
    friend class GameObject;
    GameObject* m_owner;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    // Every change of the local pose or of the parent counts one.
    uint32_t m_poseVersion = 0;
    // The world matrix as last worked out, and what it was worked out from: this pose's version, the
    // parent and the parent's world version then. m_worldVersion counts the times it changed, which the
    // children's caches compare.
    // The matrix comes last: a walk that only asks whether it is still good (a renderer out of view, whose
    // cached sphere says so) reads the fields above it, next to the pose version, and not the matrix.
    struct WorldCache {
        const Transform* parent = nullptr;
        uint64_t parentVersion = 0;
        uint64_t version = 0;
        uint32_t pose = ~0u;  // no pose yet: the first ask works it out
        glm::mat4 matrix{1.0f};
    };
    mutable WorldCache m_world;
};

class GameObject final : public Object {
public:
    // A detached object (no world): how templates and scene content are built before they are adopted.
    static std::unique_ptr<GameObject> Make(std::string name);
    ~GameObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }

    bool ActiveSelf() const { return m_activeSelf; }
    // Active only when it and every ancestor are active (and, in the world, not destroyed).
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Runs Awake (first activation), OnEnable and OnDisable of the subtree's behaviours as their state
    // changes.
    void SetActive(bool active);

    Transform* GetTransform() { return &m_transform; }
    const Transform* GetTransform() const { return &m_transform; }
    GameObject* Parent() const { return m_parent; }
    World* GetWorld() const { return m_world; }  // nullptr while detached
    bool InWorld() const { return m_world != nullptr; }

    // A new child, last among its siblings, in the same world (or detached) as this object.
    GameObject* AddChild(std::string name);
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    GameObject* Child(int index) const;
    GameObject* Find(std::string_view path) const;  // '/'-separated child names
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return m_children; }
    // The children alive and active in the hierarchy, in order. A walk of the scene that passes inactive
    // children (the pool's idle spares above all) reads this list and never touches them. Worked out again
    // on the first ask after a child comes, goes, moves or changes its active state.
    const std::vector<GameObject*>& ActiveChildren() const {
        return m_activeChildrenStale ? RebuildActiveChildren() : m_activeChildren;
    }

    // In the world, a behaviour added to an active object gets Awake and OnEnable at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // A final class made through Cloneable is found by its tag alone: the interface asks for its
        // rectangles and canvases many times a frame, and a dynamic_cast that fails walks the whole class
        // tree comparing names.
        if constexpr (IsExactClass<T>()) {
            for (const auto& c : m_components)
                if (c->ExactType() == &kExactTag<T> && c->IsAlive()) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : m_components)
                if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Deep copy of the tree: names, flags, poses, and each component's authored values (Component::Clone).
    // The copy is detached.
    std::unique_ptr<GameObject> CloneTree() const;

    // '/'-joined names from the scene root, with "[i]" after a name shared by earlier siblings.
    std::string Path() const;

private:
    friend class DrawKinds;
    friend class Transform;
    friend class World;
    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);  // recomputes ActiveInHierarchy and fires callbacks below
    void SetWorldRecursive(World* world);
    void MarkDeadRecursive();
    // Every write of m_activeInHierarchy goes through here, so that the parent's list of active children
    // never lags.
    void SetActiveInHierarchy(bool active) {
        if (active == m_activeInHierarchy) return;
        m_activeInHierarchy = active;
        if (m_parent) m_parent->m_activeChildrenStale = true;
    }
    void ChildrenChanged() { m_activeChildrenStale = true; }
    const std::vector<GameObject*>& RebuildActiveChildren() const;

    // What every walk of the scene reads of each object comes first, next to the object's alive flag, and
    // the transform right after: a walk reads a few neighbouring lines of memory for each object, where
    // the transform behind the names cost lines of its own.
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    mutable bool m_activeChildrenStale = true;
    // The DrawKinds of the components, one bit each (DrawKinds::MaskOf), so that a walk of the scene passes
    // an object that draws nothing without reaching into its components; -1 once they change.
    mutable int32_t m_drawKinds = -1;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    mutable std::vector<GameObject*> m_activeChildren;  // borrowed from m_children; see ActiveChildren
    Transform m_transform{this};
    World* m_world = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::string m_name;
    std::string m_tag = "Untagged";
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : m_children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto visit = [&](const GameObject& go, auto& self) -> void {
        if (!includeInactive && !go.m_activeInHierarchy) return;
        for (const auto& c : go.m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        for (const auto& child : go.m_children)
            self(*child, self);
    };
    visit(*this, visit);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->m_parent)
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
