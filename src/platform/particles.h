#pragma once
// Particle systems: emission, bursts, live particles, a stopped callback.
// (Being written: this declaration is the seam the engine constructs; the full interface lands with it.)
#include "platform/world.h"

namespace engine {

class Engine;

class ParticleSystems : public FrameSystem {
public:
    explicit ParticleSystems(Engine& engine);
    ~ParticleSystems() override;
    void OnFramePhase(FramePhase phase) override;
};

}  // namespace engine
