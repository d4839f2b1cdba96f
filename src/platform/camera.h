#pragma once
// The main camera and the virtual cameras with priorities and a blend.
// (Being written: this declaration is the seam the engine constructs; the full interface lands with it.)
#include "platform/world.h"

namespace engine {

class Engine;

class CameraSystem : public FrameSystem {
public:
    explicit CameraSystem(Engine& engine);
    ~CameraSystem() override;
    void OnFramePhase(FramePhase phase) override;
};

}  // namespace engine
