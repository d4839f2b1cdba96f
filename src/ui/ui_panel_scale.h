#pragma once
// Fits a panel to the screen's safe area: laid out at the reference size, scaled uniformly to fit the safe
// area, then given the safe area's aspect at that scale. Re-fits only when the safe area changes size.
#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"

namespace engine {
class RectTransform;
}

class UIPanelScale : public engine::Cloneable<UIPanelScale> {
public:
    glm::vec2 TargetSizeDelta{1080.0f, 2340.0f};
    engine::Ref<engine::RectTransform> _rect;  // its own node, taken when it first runs
    glm::vec2 _lastSize{0.0f};

    void Start() override;
    void Update() override { RefreshPanel(); }
    void RefreshPanel();
};
