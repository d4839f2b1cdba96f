#include "platform/animation.h"

#include "platform/engine.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Engine& engine) { engine.GetWorld().AddSystem(this); }

AnimatorSystem::~AnimatorSystem() = default;

void AnimatorSystem::OnFramePhase(FramePhase) {}

}  // namespace engine
