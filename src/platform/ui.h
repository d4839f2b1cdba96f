#pragma once
// The UI toolkit: canvases scaled from the 1080x2340 reference, rectangle nodes, widgets.
// (Being written: this declaration is the seam the engine constructs; the full interface lands with it.)
#include "platform/world.h"

namespace engine {

class Engine;

class UiSystem : public FrameSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    void OnFramePhase(FramePhase phase) override;
};

}  // namespace engine
