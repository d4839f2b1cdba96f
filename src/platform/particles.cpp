#include "platform/particles.h"

#include "platform/engine.h"

namespace engine {

ParticleSystems::ParticleSystems(Engine& engine) { engine.GetWorld().AddSystem(this); }

ParticleSystems::~ParticleSystems() = default;

void ParticleSystems::OnFramePhase(FramePhase) {}

}  // namespace engine
