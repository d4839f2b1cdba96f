#pragma once
// Pointer events: hit tests (UI first, then 3D colliders), press, release, tap, enter.
// (Being written: this declaration is the seam the engine constructs; the full interface lands with it.)
#include "platform/world.h"

namespace engine {

class Engine;

class EventSystem : public FrameSystem {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    void OnFramePhase(FramePhase phase) override;
};

}  // namespace engine
