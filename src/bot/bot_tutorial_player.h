#pragma once
// A player who does only what the tutorial's cards ask, and closes the pop-ups that hide them: how long a
// newcomer who reads every card takes through the first tutorial.
#include "bot/bot_card_follower.h"
#include "bot/bot_moves.h"
#include "bot/bot_player.h"

namespace scullery::bot {

class TutorialPlayer : public Player {
public:
    TutorialPlayer(Finger& finger, Problems& problems) : m_moves(finger, problems), m_cards(m_moves) {}
    bool Act(const Observation& o) override;
    // The first tutorial is over and no card is left on screen.
    bool Finished(const Observation& o) const override {
        return o.inPlay && o.guideFinished && !o.guide.shown;
    }

private:
    Moves m_moves;
    CardFollower m_cards;
};

}  // namespace scullery::bot
