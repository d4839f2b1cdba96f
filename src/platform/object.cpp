#include "platform/object.h"

#include "platform/engine.h"

namespace engine {

ObjectRegistry::Id ObjectRegistry::Register(Object* object) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back(Slot{});
    }
    m_slots[index].object = object;
    ++m_live;
    return Id{index, m_slots[index].generation};
}

void ObjectRegistry::Unregister(Id id) {
    if (id.index == 0 || id.index >= m_slots.size()) return;
    Slot& s = m_slots[id.index];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    ++s.generation;  // every handle taken so far goes stale
    m_free.push_back(id.index);
    --m_live;
}

ObjectRegistry& ObjectRegistry::Current() {
    if (Engine* e = Engine::TryGet()) return e->Registry();
    // Objects made with no engine (a unit test of a lone component) still get working handles.
    static ObjectRegistry detached;
    return detached;
}

Object::Object() : m_id(ObjectRegistry::Current().Register(this)) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    MarkDead();
}

void Object::MarkDead() {
    if (!m_alive) return;
    m_alive = false;
    ObjectRegistry::Current().Unregister(m_id);
}

}  // namespace engine
