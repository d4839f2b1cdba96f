/*
 * Emits, moves and retires particles. An enabled ParticleSystem registers itself with the engine's
 * ParticleSystems, which calls Simulate on the active ones in the Animate phase; Simulate ages the
 * particles, adds new ones through EmitOne and ends the run. Positions are in world space, so
 * particles already born do not follow the emitter. Simulate alone calls onStopped, once the run
 * has ended and the last particle is gone.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace engine {

// Copies settings only: live particles, the play clock and onStopped are left out, and a new
// setting must be added to this list or clones lose it. The material is duplicated so each system
// can change its own, though the texture stays shared.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem, Behaviour>(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      maxParticles(other.maxParticles),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      startColorMax(other.startColorMax),
      gravityModifier(other.gravityModifier),
      drag(other.drag),
      rateOverTime(other.rateOverTime),
      bursts(other.bursts),
      shape(other.shape),
      shapeRadius(other.shapeRadius),
      shapeAngle(other.shapeAngle),
      endColor(other.endColor),
      endSize(other.endSize),
      randomSeed(other.randomSeed),
      material(other.material ? std::make_shared<Material>(*other.material) : nullptr) {}

void ParticleSystem::Awake() {
    // Each system draws from its own generator so that effects never shift the game's random sequence.
    m_rng = randomSeed != 0 ? randomSeed : 0x9e3779b9u ^ (Id().index * 2654435761u);
    // Zero is the one state the shifts in Random01 can never leave.
    if (m_rng == 0) m_rng = 1;
}

void ParticleSystem::OnEnable() {
    if (Engine* e = Engine::TryGet()) e->Particles().Register(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (Engine* e = Engine::TryGet()) e->Particles().Unregister(this);
    m_particles.clear();
    m_playing = false;
    m_stopPending = false;
}

void ParticleSystem::Play() {
    if (m_playing) return;  // as on the phone: a running system is not restarted
    m_playing = true;
    // Playing again before the last particles of a stopped run are gone cancels that run's
    // onStopped.
    m_stopPending = false;
    m_time = 0.0f;
    m_emitDebt = 0.0f;
    // Bursts at time 0 go out at once, so a one-shot effect shows on the frame it is started.
    for (const Burst& b : bursts)
        if (b.time <= 0.0f)
            for (int i = 0; i < b.count; ++i)
                EmitOne();
}

void ParticleSystem::Stop(bool clear) {
    // Marks only a run that was going, so stopping a system that never played brings no callback.
    // Simulate makes the call later, even when `clear` empties the list at once.
    if (m_playing) m_stopPending = true;
    m_playing = false;
    if (clear) m_particles.clear();
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = m_particles;
    return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles) {
    const size_t n = std::min(particles.size(), static_cast<size_t>(std::max(maxParticles, 0)));
    m_particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

float ParticleSystem::Random01() {
    // xorshift32: small, fast and the same on every platform.
    if (m_rng == 0) m_rng = 1;
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // A float holds 24 bits exactly, so the result can be 0 but never 1; dividing all 32 bits
    // could round up to 1.
    return static_cast<float>(m_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    auto pick = [&](Range r) { return r.min + (r.max - r.min) * Random01(); };
    // Direction and offset in the object's space, then into the world.
    glm::vec3 dir(0, 0, 1), offset(0.0f);
    const float tau = glm::two_pi<float>();
    switch (shape) {
        case Shape::Point:
            break;
        case Shape::Sphere:
        case Shape::Hemisphere: {
            // An even z with an even angle spreads directions evenly over the sphere; z = 0.6
            // gives a slice of radius s = 0.8.
            const float z = Random01() * 2.0f - 1.0f, a = Random01() * tau, s = std::sqrt(1.0f - z * z);
            dir = glm::vec3(s * std::cos(a), s * std::sin(a), shape == Shape::Hemisphere ? std::abs(z) : z);
            offset = dir * shapeRadius * std::cbrt(Random01());
            break;
        }
        case Shape::Cone: {
            // rr sets both lean and offset, so particles from the rim lean the most: a draw of
            // 0.25 gives rr 0.5, and a shapeAngle of 30 then tilts by 15 degrees.
            const float a = Random01() * tau, rr = std::sqrt(Random01());
            const float spread = glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f)) * rr;
            dir = glm::vec3(std::sin(spread) * std::cos(a), std::sin(spread) * std::sin(a), std::cos(spread));
            offset = glm::vec3(std::cos(a), std::sin(a), 0.0f) * shapeRadius * rr;
            break;
        }
        case Shape::Circle: {
            const float a = Random01() * tau;
            dir = glm::vec3(std::cos(a), std::sin(a), 0.0f);
            offset = dir * shapeRadius * std::sqrt(Random01());
            break;
        }
    }
    Particle p;
    if (const Transform* t = GetTransform()) {
        const glm::mat4 m = t->LocalToWorld();
        p.position = glm::vec3(m * glm::vec4(offset, 1.0f));
        const glm::vec3 worldDir = glm::mat3(m) * dir;
        // Normalised so that the object's scale changes the offset but not the speed.
        dir = glm::length(worldDir) > 0.0f ? glm::normalize(worldDir) : dir;
    }
    p.velocity = dir * pick(startSpeed);
    p.startLifetime = std::max(pick(startLifetime), 1e-4f);
    p.remainingLifetime = p.startLifetime;
    p.size = pick(startSize);
    // A negative red in startColorMax means a single colour and skips the random draw.
    p.color = startColorMax.x >= 0.0f ? glm::mix(startColor, startColorMax, Random01()) : startColor;
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move what is alive first, so particles born this step start at their emitter.
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    // The floor stops strong drag from reversing the motion: drag 5 over 0.3 s would otherwise
    // give -0.5.
    const float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    for (Particle& p : m_particles) {
        p.remainingLifetime -= dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

    if (m_playing) {
        const float before = m_time;
        m_time += dt;
        // The fraction is carried over: a rate of 10 over 0.25 s owes 2.5, emits 2 and keeps 0.5
        // for the next step.
        m_emitDebt += rateOverTime * dt;
        const int due = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(due);
        for (int i = 0; i < due; ++i)
            EmitOne();
        // The burst window opens just after `before` and includes m_time, so bursts at time 0,
        // already sent by Play, do not go out again in the first step.
        const float cycle = std::max(duration, 1e-4f);
        for (const Burst& b : bursts)
            if (b.time > before && b.time <= std::min(m_time, cycle))
                for (int i = 0; i < b.count; ++i)
                    EmitOne();
        if (m_time >= cycle) {
            if (loop) {
                // Keeps the overshoot: from 0.9, a step of 0.2 in a cycle of 1 leaves the clock at
                // 0.1, and the new cycle's bursts up to 0.1 go out now.
                m_time -= cycle;
                for (const Burst& b : bursts)
                    if (b.time <= m_time)
                        for (int i = 0; i < b.count; ++i)
                            EmitOne();
            } else {
                m_playing = false;
                m_stopPending = true;
            }
        }
    }
    if (m_stopPending && m_particles.empty()) {
        // Cleared first so that a run brings one call. Nothing after the callback may touch the
        // members, since the object may be gone.
        m_stopPending = false;
        if (onStopped) {
            auto callback = onStopped;  // it may replace itself or destroy the object
            callback();
        }
    }
}

// -------------------------------------------------------------------------------------------- the system

ParticleSystems::ParticleSystems(Engine& engine) : m_engine(engine) {
    engine.GetWorld().AddSystem(this);
}

ParticleSystems::~ParticleSystems() = default;

void ParticleSystems::Register(ParticleSystem* system) {
    for (const auto& r : m_systems)
        if (r.Get() == system) return;
    m_systems.emplace_back(system);
}

void ParticleSystems::Unregister(ParticleSystem* system) {
    std::erase_if(m_systems, [&](const Ref<ParticleSystem>& r) { return !r || r.Get() == system; });
}

void ParticleSystems::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Animate) return;
    const float dt = m_engine.GetWorld().Time().deltaTime;
    std::erase_if(m_systems, [](const Ref<ParticleSystem>& r) { return !r; });
    // A stopped callback may enable or disable other systems: walk a copy.
    const std::vector<Ref<ParticleSystem>> systems = m_systems;
    // Each handle is resolved again here because an earlier callback may have destroyed or
    // disabled that system; one newly registered during the walk waits for the next Animate phase.
    for (const auto& r : systems)
        if (ParticleSystem* s = r.Get(); s && s->IsActiveAndEnabled()) s->Simulate(dt);
}

}  // namespace engine
