/*
 * Plays one turn of the tutorial: settling and closing windows come first, and only a turn that
 * needs neither follows the card on screen. A card that is blocked or stuck is reported as a
 * problem. MakePlayer turns a strategy's name into the player that the session drives.
 */
#include "bot/bot_tutorial_player.h"

#include <memory>

#include "bot/bot_casual_player.h"
#include "bot/bot_diligent_player.h"

namespace scullery::bot {

bool TutorialPlayer::Act(const Observation& o) {
    if (!o.inPlay) return false;
    if (m_moves.Settle(o) || m_moves.CloseWindows(o)) return true;
    const CardFollower::Step step = m_cards.Follow(o);
    const std::string card = "card " + std::to_string(o.guide.id);
    if (step == CardFollower::Step::Blocked)
        m_moves.Found().Flag("tutorial", card,
                             card + " points at '" + o.guide.target +
                                 "', which no finger can press: " + m_moves.Hand().LastReason(),
                             o.time);
    if (step == CardFollower::Step::Stuck)
        m_moves.Found().Flag(
            "tutorial", card,
            card + " stays on screen however often its target '" + o.guide.target + "' is pressed", o.time);
    // Blocked and stuck cards count as no action, so the session waits lookSeconds before the next
    // try.
    return step == CardFollower::Step::Done;
}

// An unknown name gives null, on which BotSession::Play returns at once.
std::unique_ptr<Player> MakePlayer(const std::string& strategy, Finger& finger, Problems& problems,
                                   const PlayRules& rules) {
    if (strategy == "diligent") return std::make_unique<DiligentPlayer>(finger, problems, rules);
    if (strategy == "casual") return std::make_unique<CasualPlayer>(finger, problems, rules);
    if (strategy == "tutorial") return std::make_unique<TutorialPlayer>(finger, problems);
    return nullptr;
}

}  // namespace scullery::bot
