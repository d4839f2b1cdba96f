#pragma once
// The ports and drawers the guides that follow play point at, found in the play state's lists and its
// scene's cabinet. Every answer is looked up when asked.
#include <memory>

#include "tutorial/guide_targets.h"

class Cabint;
class PlayState;

class StationGuideTargets : public GuideTargets {
public:
    explicit StationGuideTargets(std::shared_ptr<PlayState> play) : m_play(std::move(play)) {}

    engine::GameObject* WorkingPort() const override;
    engine::GameObject* FinishedPort() const override;
    engine::GameObject* OpenableDrawer() const override;
    engine::GameObject* OpenDrawer() const override;
    engine::GameObject* SellableDrawer() const override;
    engine::GameObject* DrawerHolding(const engine::GameObject* go) const override;

private:
    const Cabint* TheCabinet() const;
    template <class Pred>
    engine::GameObject* FirstPort(Pred pred) const;

    std::shared_ptr<PlayState> m_play;
};
