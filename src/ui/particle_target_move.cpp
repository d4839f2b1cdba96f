#include "ui/particle_target_move.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/task.h"

#include <utility>

namespace {
constexpr const char* kActivateCall = "setActive";
}

void ParticleTargetMove::Awake() {
    par = GetGameObject()->GetComponent<engine::ParticleSystem>();
    engine::ParticleSystem* system = par.Get();
    // Reading the particles reuses this capacity every frame.
    arrPar.reserve(system ? static_cast<size_t>(system->maxParticles) : 0);
    speedAdd = 0.0f;
    if (system) {
        originEmissionRate = oncePar && !system->bursts.empty()
                                 ? static_cast<float>(system->bursts.front().count)
                                 : system->rateOverTime;
    }
    HookStopped();
}

void ParticleTargetMove::HookStopped() {
    if (engine::ParticleSystem* system = par.Get()) {
        engine::Ref<ParticleTargetMove> self(this);
        system->onStopped = [self] {
            if (ParticleTargetMove* effect = self.Get())
                if (effect->Callback) effect->Callback();
        };
    }
}

void ParticleTargetMove::Play(glm::vec3 _pos, int emit_count, std::function<void()> callback) {
    wPos = _pos;
    // A new flight replaces a pending start of homing: only the last delay counts.
    engine::CancelInvoke(this, kActivateCall);
    engine::Ref<ParticleTargetMove> self(this);
    engine::Invoke(this, kActivateCall, delayTime + 0.01f, [self] {
        if (ParticleTargetMove* effect = self.Get()) effect->setActive();
    });
    if (!par) {
        par = GetGameObject()->GetComponent<engine::ParticleSystem>();
        HookStopped();
    }
    engine::ParticleSystem* system = par.Get();
    if (system) {
        if (oncePar) {
            if (!system->bursts.empty()) system->bursts.front().count = static_cast<int>(originEmissionRate);
        } else {
            system->rateOverTime = originEmissionRate;
        }
    }
    Callback = std::move(callback);
    speedAdd = 0.0f;
    isActive = false;
    if (system) {
        // The engine reports a stop only for a system that was playing, so an idle one is started first
        // (its rate is stopped at once): the stop then comes when the last coin has landed.
        if (!system->IsPlaying()) {
            // Started without its bursts, which would add their coins to the flight's.
            std::swap(system->bursts, m_heldBursts);
            system->Play();
            std::swap(system->bursts, m_heldBursts);
        }
        system->Stop();
        system->Emit(emit_count);
    }
}

void ParticleTargetMove::Update() {
    engine::ParticleSystem* system = par.Get();
    if (!isActive || !system) return;
    arrCount = system->GetParticles(arrPar);
    if (arrCount == 0) {
        isActive = false;
        system->Stop();
        speedAdd = 0.0f;
        return;
    }
    // The game never scales time, so the frame time is the unscaled one.
    const float t = engine::DeltaTime();
    speedAdd += t * speedAddDelta;
    const float step = (speed + speedAdd) * t;
    for (int i = 0; i < arrCount; ++i) {
        engine::Particle& p = arrPar[static_cast<size_t>(i)];
        const glm::vec3 d = wPos - p.position;
        const float dist = glm::length(d);
        if (dist <= step) {
            p.position = wPos;
            p.remainingLifetime = 0.0f;
            system->rateOverTime = 0.0f;
        } else {
            const glm::vec3 dir = dist > 1e-5f ? d / dist : glm::vec3(0.0f);
            p.position += dir * step;
        }
    }
    system->SetParticles(arrPar);
}
