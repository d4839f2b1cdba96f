#include "platform/pointer.h"

#include "platform/engine.h"

namespace engine {

EventSystem::EventSystem(Engine& engine) { engine.GetWorld().AddSystem(this); }

EventSystem::~EventSystem() = default;

void EventSystem::OnFramePhase(FramePhase) {}

}  // namespace engine
