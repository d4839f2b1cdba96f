#include "platform/task.h"

#include "platform/engine.h"

namespace engine {

TaskScheduler::TaskScheduler(Engine& engine) { engine.GetWorld().AddSystem(this); }

TaskScheduler::~TaskScheduler() = default;

void TaskScheduler::OnFramePhase(FramePhase) {}

}  // namespace engine
