#pragma once
// Coin flight: on Play, a burst of particles spreads where the effect stands, then after a delay every
// live particle homes in on a target point with a growing speed and dies on arrival. When the particle
// system reports it has stopped, the callback runs. The particle system simulates in world space; on a
// screen canvas that world is screen pixels, so the authored speeds are in pixels.
#include <cassert>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/particles.h"

// A checked handle to a particle system. ParticleSystem::IsAlive (still emitting or with live particles)
// hides Object::IsAlive, which Ref<ParticleSystem> asks when it is made, so the handle is held through
// the Behaviour base.
class ParticleSystemRef {
public:
    ParticleSystemRef() = default;
    ParticleSystemRef(engine::ParticleSystem* system)
        : m_ref(static_cast<engine::Behaviour*>(system)) {}  // NOLINT
    engine::ParticleSystem* Get() const { return static_cast<engine::ParticleSystem*>(m_ref.Get()); }
    engine::ParticleSystem* operator->() const {
        engine::ParticleSystem* system = Get();
        assert(system && "particle system used after it was destroyed: check it with `if (par)` first");
        return system;
    }
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::Ref<engine::Behaviour> m_ref;
};

class ParticleTargetMove : public engine::Cloneable<ParticleTargetMove> {
public:
    ParticleSystemRef par;
    std::vector<engine::Particle> arrPar;  // work buffer of the system's maximum size, made at creation
    int arrCount = 0;
    float speed = 0.1f;  // base homing speed, units per second
    float delayTime = 1.0f;
    float originEmissionRate = 0.0f;
    bool isActive = false;
    float speedAdd = 0.0f;
    float speedAddDelta = 2.0f;  // units per second per second
    bool oncePar = false;        // the system emits by one burst (else by a rate)
    glm::vec3 wPos{0.0f};
    std::function<void()> Callback;

    void Awake() override;
    void Update() override;

    // Flies emit_count particles from here to _pos; callback runs once the system has stopped.
    void Play(glm::vec3 _pos, int emit_count, std::function<void()> callback);
    void setActive() { isActive = true; }

private:
    void HookStopped();
    std::vector<engine::ParticleSystem::Burst> m_heldBursts;  // empty; swapped in while an idle system starts
};
