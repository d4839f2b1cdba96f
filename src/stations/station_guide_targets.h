#pragma once
// The ports and drawers the guides that follow play point at, found in the routing's lists and the
// scene's cabinet. Holds nothing: every answer is looked up when asked.
#include "tutorial/guide_targets.h"

class StationGuideTargets : public GuideTargets {
public:
    engine::GameObject* WorkingPort() const override;
    engine::GameObject* FinishedPort() const override;
    engine::GameObject* OpenableDrawer() const override;
    engine::GameObject* OpenDrawer() const override;
    engine::GameObject* SellableDrawer() const override;
    engine::GameObject* DrawerHolding(const engine::GameObject* go) const override;
};
