#pragma once
// Tweens of transforms: move, local move, one axis, scale, jump, shake, loops, completion.
// (Being written: this declaration is the seam the engine constructs; the full interface lands with it.)
#include "platform/world.h"

namespace engine {

class Engine;

class TweenManager : public FrameSystem {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    void OnFramePhase(FramePhase phase) override;
};

}  // namespace engine
