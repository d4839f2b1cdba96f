#pragma once
// The animation clips of the play scene, made in code: dishwasher doors, the wrench of a repair, the
// cabinet doors, the drawers sliding out, and attention pulses.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/animation.h"

namespace content::clips {

using ClipPtr = std::shared_ptr<const engine::AnimationClip>;

// The washer's door (child path "Door") turning about x between closed (0) and open (openAngle).
ClipPtr DoorOpen(float openAngle);
ClipPtr DoorClose(float openAngle);
// A short shake of the washer's body (path "Body") with a red flash of the error light on it
// ("Body/ErrorLight").
ClipPtr WasherError();
// The wrench (path "Wrench") swings twice; the effect object switches itself off at the end.
ClipPtr WrenchSwing();
// Two doors ("DoorL", "DoorR") swinging open about their hinges.
ClipPtr CabinetDoorsOpen();
// A drawer (path = its name) from its closed pose to the open pose in front of the cabinet. The objects of
// shownWhileOut (paths from the animator) are active only while the drawer is out of the cabinet.
ClipPtr DrawerOpen(const std::string& path, glm::vec3 closedPos, glm::vec3 openPos, float openTilt,
                   const std::vector<std::string>& shownWhileOut);
// A looping scale pulse of the object itself.
ClipPtr Attention(glm::vec3 scale);

}  // namespace content::clips
