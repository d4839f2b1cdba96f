#pragma once
// Coin flight: on Play, a burst of particles spreads where the effect stands, then after a delay every
// live particle homes in on a target point with a growing speed and dies on arrival. When the particle
// system reports it has stopped, the callback runs. The particle system simulates in world space; on a
// screen canvas that world is screen pixels, so the authored speeds are in pixels.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/particles.h"

class ParticleTargetMove : public engine::Cloneable<ParticleTargetMove> {
public:
    engine::Ref<engine::ParticleSystem> par;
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
};
