#include "platform/tween.h"

#include "platform/engine.h"

namespace engine {

TweenManager::TweenManager(Engine& engine) { engine.GetWorld().AddSystem(this); }

TweenManager::~TweenManager() = default;

void TweenManager::OnFramePhase(FramePhase) {}

}  // namespace engine
