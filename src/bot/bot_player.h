#pragma once
// A way of playing: looks at what the screen shows and does one thing with the finger.
#include <memory>
#include <string>

#include "bot/bot_finger.h"
#include "bot/bot_observation.h"
#include "bot/bot_problems.h"

namespace scullery::bot {

class Player {
public:
    virtual ~Player() = default;
    // Does one thing the player would do now; false when there is nothing to do but wait.
    virtual bool Act(const Observation& o) = 0;
    // The player has nothing left to play for (the tutorial player once the cards have run out).
    virtual bool Finished(const Observation& /*o*/) const { return false; }
};

// "diligent" or "tutorial"; nullptr for another name.
std::unique_ptr<Player> MakePlayer(const std::string& strategy, Finger& finger, Problems& problems);

}  // namespace scullery::bot
