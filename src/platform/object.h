#pragma once
// Every scene object and component is an Object with a registry slot. A Ref<T> is a checked handle
// (slot index plus generation): it reads as absent from the moment its object is destroyed, so a
// reference held across frames can never dangle. Raw pointers only borrow within one call.
#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object;

// The slot table behind Ref. One per engine; main thread only.
class ObjectRegistry {
public:
    struct Id {
        uint32_t index = 0;  // 0 is never a live slot
        uint32_t generation = 0;
    };
    Id Register(Object* object);
    void Unregister(Id id);  // the handle goes stale at once
    Object* Resolve(Id id) const {
        if (id.index == 0 || id.index >= m_slots.size()) return nullptr;
        const Slot& s = m_slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    size_t LiveCount() const { return m_live; }

    static ObjectRegistry& Current();  // the current engine's registry (a fallback one outside an engine)

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> m_slots{Slot{}};
    std::vector<uint32_t> m_free;
    size_t m_live = 0;
};

class Object {
public:
    Object();
    Object(const Object& other);  // a copy is a new object with a slot of its own
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectRegistry::Id Id() const { return m_id; }
    // False once Destroy() has been called on it (or an owner): "does it still exist" for the game.
    bool IsAlive() const { return m_alive; }

protected:
    friend class GameObject;
    friend class World;
    void MarkDead();  // the registry slot goes stale; the memory stays until its owner frees it

private:
    ObjectRegistry::Id m_id;
    bool m_alive = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit, a Ref is taken from a borrowed pointer
        // Asked of Object itself: a class may declare an IsAlive of its own (ParticleSystem does).
        if (object && static_cast<const Object*>(object)->IsAlive()) m_id = object->Id();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The object, or nullptr when it was destroyed (or never set).
    T* Get() const { return static_cast<T*>(ObjectRegistry::Current().Resolve(m_id)); }
    // The object as another class or interface it implements, or nullptr (destroyed, or not an I). Needs
    // only a declaration of T, so a layer can hold handles of a higher layer's classes and reach them
    // through interfaces of its own.
    template <class I>
    I* As() const {
        return dynamic_cast<I*>(ObjectRegistry::Current().Resolve(m_id));
    }
    T* operator->() const {
        T* p = Get();
        assert(p && "Ref used after its object was destroyed: check it with `if (ref)` first");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const {
        return m_id.index == o.m_id.index && m_id.generation == o.m_id.generation;
    }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { m_id = {}; }

private:
    ObjectRegistry::Id m_id;
};

}  // namespace engine
