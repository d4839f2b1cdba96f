#pragma once
// Components and behaviours. A behaviour gets, in this order: Awake when its object enters the world
// (deferred to the first activation for an inactive object), OnEnable, Start just before its first Update,
// Update every frame, LateUpdate, OnDisable, OnDestroy; and the application callbacks.
#include <cstdint>
#include <memory>

#include "platform/object.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}  // the owner is set by whoever attaches the copy
    ~Component() override = default;

    GameObject* GetGameObject() const { return m_gameObject; }
    Transform* GetTransform() const;
    World* GetWorld() const;
    // A copy of the authored values, for Instantiate. References to children are re-resolved in Awake.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // One address per class made through Cloneable (its ExactTag), the same for the whole program: what
    // GameObject::GetComponent compares for a final class instead of a dynamic_cast.
    virtual const void* ExactType() const { return nullptr; }

private:
    friend class GameObject;
    friend class World;
    friend class DrawKinds;
    GameObject* m_gameObject = nullptr;
    // What the renderer makes of this component's type (a DrawKind), once DrawKinds has looked; -1 before.
    // The walks of each frame ask it of every component, so it is kept where they find it at once.
    mutable int8_t m_drawKind = -1;
};

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), m_enabled(other.m_enabled) {}

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);  // fires OnEnable/OnDisable when the effective state changes
    // Enabled, object active in the hierarchy, in the world and not destroyed.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool m_registered = false;
};

// Gives a component class its Clone(): `class Spinner : public engine::Cloneable<Spinner> { ... };`
template <class T>
inline constexpr char kExactTag = 0;

template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
public:
    using Base::Base;
    using ExactClass = Derived;  // a class below Derived that is not made through Cloneable inherits it
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    const void* ExactType() const override { return &kExactTag<Derived>; }
};

}  // namespace engine
