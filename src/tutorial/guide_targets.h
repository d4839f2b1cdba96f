#pragma once
// Which object the guides that follow play point at. Their markers sit on one port or one drawer each in
// the scene, but the one the player has to press depends on play: the port that took the piece and then
// finished it; the first drawer that is unlocked for "open a drawer", the one just opened for "fill the
// slots", the one just closed and full enough for "sell". Before such a guide is shown its registered row
// is pointed at that object (for a drawer, at the same part of it that the marker names: the drawer itself,
// its slots, its sell button).
//
// The tutorial sits below play and the stations: it asks the GuideTargets that the scene gives its
// GuideEvent, and the stations answer.
namespace engine {
class GameObject;
}

class GuideTargets {
public:
    virtual ~GuideTargets() = default;

    // The first port at work on a piece, and the first whose piece is ready to collect; nullptr without one.
    virtual engine::GameObject* WorkingPort() const = 0;
    virtual engine::GameObject* FinishedPort() const = 0;
    // A drawer a tap opens: the first unlocked drawer of the cabinet; nullptr without one.
    virtual engine::GameObject* OpenableDrawer() const = 0;
    // The drawer standing open; nullptr when none is.
    virtual engine::GameObject* OpenDrawer() const = 0;
    // The drawer whose sale is on offer: the one just closed when it can be sold, else the first whose sell
    // button is shown; nullptr when none can be sold.
    virtual engine::GameObject* SellableDrawer() const = 0;
    // The drawer of the cabinet that holds `go` or is it; nullptr when none does.
    virtual engine::GameObject* DrawerHolding(const engine::GameObject* go) const = 0;
};

namespace guide_targets {

// The part of `drawer` that matches the part of a drawer that the row of guide `id` points at now; nullptr
// when the row is not registered, points under no drawer of the cabinet, or `drawer` lacks that part.
engine::GameObject* DrawerPart(int id, engine::GameObject* drawer, const GuideTargets& targets);

// Points the registered row of guide `id` at `target`; nothing when either is missing.
void PointAt(int id, engine::GameObject* target);

}  // namespace guide_targets
