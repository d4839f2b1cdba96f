#pragma once
// A way of playing: looks at what the screen shows and does one thing with the finger.
#include <cstdint>
#include <memory>
#include <set>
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

// What a player may not do, and the seed of its chance: one side of an A/B comparison of the tables.
struct PlayRules {
    // "baskets", "washers", "machines", "drawers": never bought; "repairs": a broken dishwasher stays broken.
    std::set<std::string> forbid;
    uint64_t seed = 1;
    bool Forbids(const std::string& what) const { return forbid.count(what) > 0; }
};

// "diligent", "casual" or "tutorial"; nullptr for another name.
std::unique_ptr<Player> MakePlayer(const std::string& strategy, Finger& finger, Problems& problems,
                                   const PlayRules& rules = {});

}  // namespace scullery::bot
