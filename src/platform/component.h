#pragma once
// Components and behaviours. A behaviour gets, in this order: Awake when its object enters the world
// (deferred to the first activation for an inactive object), OnEnable, Start just before its first Update,
// Update every frame, LateUpdate, OnDisable, OnDestroy; and the application callbacks.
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

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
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
template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
