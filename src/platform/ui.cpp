#include "platform/ui.h"

#include "platform/engine.h"

namespace engine {

UiSystem::UiSystem(Engine& engine) { engine.GetWorld().AddSystem(this); }

UiSystem::~UiSystem() = default;

void UiSystem::OnFramePhase(FramePhase) {}

}  // namespace engine
