#pragma once
// Particle systems: world-space particles emitted over time and in bursts, simulated in the Animate phase
// of the frame, drawn by the window backend as camera-facing squares. The game can read and rewrite the
// live particles (to steer them) and hear when a system has stopped.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/material.h"
#include "platform/world.h"

namespace engine {

class Engine;

struct Particle {
    glm::vec3 position{0.0f};        // world space
    glm::vec3 velocity{0.0f};        // world units per second
    float remainingLifetime = 0.0f;  // seconds; at 0 or below the particle dies on the next step
    float startLifetime = 1.0f;
    float size = 1.0f;      // world units, before the size-over-lifetime factor
    glm::vec4 color{1.0f};  // before the colour-over-lifetime factor
};

class ParticleSystem final : public Cloneable<ParticleSystem, Behaviour> {
public:
    enum class Shape { Point, Sphere, Hemisphere, Cone, Circle };
    struct Burst {
        float time = 0.0f;  // seconds into each cycle of the duration
        int count = 1;
    };
    struct Range {
        float min = 1.0f;
        float max = 1.0f;
    };

    ParticleSystem() = default;
    // A copy has the authored settings and no live particles; it plays on enable if playOnAwake.
    ParticleSystem(const ParticleSystem& other);

    // ---- authored settings
    float duration = 1.0f;  // seconds of one cycle
    bool loop = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
    Range startLifetime{1.0f, 1.0f};
    Range startSpeed{5.0f, 5.0f};
    Range startSize{1.0f, 1.0f};
    glm::vec4 startColor{1.0f};
    glm::vec4 startColorMax{-1.0f};  // with x >= 0: each particle takes a random mix of the two colours
    float gravityModifier = 0.0f;    // times 9.81 units/s² downwards
    float drag = 0.0f;               // fraction of the speed lost per second
    float rateOverTime = 10.0f;      // particles per second while playing
    std::vector<Burst> bursts;
    Shape shape = Shape::Cone;  // cones and hemispheres open along the object's forward (+Z) axis
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // cone half-angle in degrees
    glm::vec4 endColor{1.0f};  // multiplies the colour at the end of a particle's life (lerped from 1)
    float endSize = 1.0f;      // multiplies the size at the end of a particle's life (lerped from 1)
    uint32_t randomSeed = 0;   // 0: seeded from the object's id; its own generator, not the game's
    std::shared_ptr<Material> material;  // "unlit" with a main texture; none: plain squares

    // ---- control
    void Play();                    // starts emitting from time 0 unless already playing; live particles stay
    void Stop(bool clear = false);  // stops emitting; live particles run out unless clear
    void Clear();                   // kills every live particle
    void Emit(int count);           // emits at once, playing or not
    bool IsPlaying() const { return m_playing; }  // emitting (between Play and Stop or the duration's end)
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    float Time() const { return m_time; }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    // The live particles, oldest first. SetParticles replaces them all (beyond maxParticles is dropped).
    int GetParticles(std::vector<Particle>& out) const;
    void SetParticles(const std::vector<Particle>& particles);
    const std::vector<Particle>& Particles() const { return m_particles; }

    // Called once when the system has stopped: after Stop or the end of a non-looping duration, the last
    // particle has died. Not copied by Instantiate.
    std::function<void()> onStopped;

    // One simulation step of dt seconds (the frame system calls it; tests may call it directly).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float Random01();
    void EmitOne();

    std::vector<Particle> m_particles;
    float m_time = 0.0f;
    float m_emitDebt = 0.0f;  // fractional particles owed by the rate
    bool m_playing = false;
    bool m_stopPending = false;  // stopped emitting, onStopped not yet called
    uint32_t m_rng = 0;
};

// The frame system that steps every enabled particle system in the Animate phase.
class ParticleSystems : public FrameSystem {
public:
    explicit ParticleSystems(Engine& engine);
    ~ParticleSystems() override;
    void OnFramePhase(FramePhase phase) override;

    void Register(ParticleSystem* system);
    void Unregister(ParticleSystem* system);
    // The enabled systems, for the renderer (entries may be absent until the next step).
    const std::vector<Ref<ParticleSystem>>& Systems() const { return m_systems; }

private:
    Engine& m_engine;
    std::vector<Ref<ParticleSystem>> m_systems;
};

}  // namespace engine
