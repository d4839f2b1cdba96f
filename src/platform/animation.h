#pragma once
// Animation controllers: named states authored as clips on transforms and materials.
// (Being written: this declaration is the seam the engine constructs; the full interface lands with it.)
#include "platform/world.h"

namespace engine {

class Engine;

class AnimatorSystem : public FrameSystem {
public:
    explicit AnimatorSystem(Engine& engine);
    ~AnimatorSystem() override;
    void OnFramePhase(FramePhase phase) override;
};

}  // namespace engine
