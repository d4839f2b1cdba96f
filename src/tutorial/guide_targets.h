#pragma once
// Which object the guides that follow play point at. Their markers sit on one port or one drawer each in
// the scene, but the one the player has to press depends on play: the port that took the piece and then
// finished it; the first drawer that is unlocked for "open a drawer", the one just opened for "fill the
// slots", the one just closed and full enough for "sell". Before such a guide is shown its registered row
// is pointed at that object (for a drawer, at the same part of it that the marker names: the drawer itself,
// its slots, its sell button).
namespace engine {
class GameObject;
}
class DrawerItem;
class SterilizerItem;

namespace guide_targets {

// The first port at work on a piece, and the first whose piece is ready to collect; nullptr without one.
SterilizerItem* WorkingPort();
SterilizerItem* FinishedPort();

// A drawer a tap opens: the first unlocked drawer of the cabinet; nullptr without one.
DrawerItem* OpenableDrawer();
// The drawer standing open; nullptr when none is.
DrawerItem* OpenDrawer();
// The drawer whose sale is on offer: the one just closed when it can be sold, else the first whose sell
// button is shown; nullptr when none can be sold.
DrawerItem* SellableDrawer();
// The part of `drawer` that matches the part of a drawer that the row of guide `id` points at now; nullptr
// when the row is not registered, points under no drawer of the cabinet, or `drawer` lacks that part.
engine::GameObject* DrawerPart(int id, DrawerItem* drawer);

// Points the registered row of guide `id` at `target`; nothing when either is missing.
void PointAt(int id, engine::GameObject* target);

}  // namespace guide_targets
