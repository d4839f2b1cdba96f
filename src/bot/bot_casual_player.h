#pragma once
// A player at a person's pace: looks about once a second, knows only what it has seen (a station out of
// view is as it was when the player left it, until it has been away long enough to guess it changed), and
// misses some breakdowns: a share of broken ports go unrepaired and a share of broken dishwashers are
// noticed late. It plays with the diligent player's hands on what it knows.
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bot/bot_diligent_player.h"

namespace scullery::bot {

class CasualPlayer : public Player {
public:
    CasualPlayer(Finger& finger, Problems& problems, const PlayRules& rules)
        : m_hands(finger, problems, rules), m_chance(rules.seed ^ 0x5eedca5ba1ULL) {}
    bool Act(const Observation& o) override;

    // What the player knows: `seen` as it is for the view in sight, and as remembered for the others.
    Observation Known(const Observation& seen);

private:
    struct Memory {
        double seen = -1.0;
        std::vector<Washer> washers;
        std::vector<Basket> wash, disin, cabinet;
        std::vector<Machine> machines;
        std::vector<Port> ports;
        std::vector<Drawer> drawers;
    };
    void Remember(const Observation& o);
    // Whether this breakdown goes unseen: decided once, when it is first shown.
    bool Missed(const std::string& path, double time, double noticeAfter);

    DiligentPlayer m_hands;
    std::mt19937_64 m_chance;
    Memory m_wash, m_disin[2], m_cabinet;
    std::map<std::string, double> m_missedUntil;  // a breakdown's path -> when the player notices it
    std::set<std::string> m_decided;              // breakdowns already rolled for
};

}  // namespace scullery::bot
