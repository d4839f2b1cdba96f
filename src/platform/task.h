#pragma once
// Resumable tasks (C++20 coroutines) on host objects, and named delayed calls.
// (Being written: this declaration is the seam the engine constructs; the full interface lands with it.)
#include "platform/world.h"

namespace engine {

class Engine;

class TaskScheduler : public FrameSystem {
public:
    explicit TaskScheduler(Engine& engine);
    ~TaskScheduler() override;
    void OnFramePhase(FramePhase phase) override;
};

}  // namespace engine
