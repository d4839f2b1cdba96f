#include "platform/camera.h"

#include "platform/engine.h"

namespace engine {

CameraSystem::CameraSystem(Engine& engine) { engine.GetWorld().AddSystem(this); }

CameraSystem::~CameraSystem() = default;

void CameraSystem::OnFramePhase(FramePhase) {}

}  // namespace engine
