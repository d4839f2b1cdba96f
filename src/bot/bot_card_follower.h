#pragma once
// Does what the tutorial's card on screen asks: the gesture its finger shows, on the object it points at.
// A card whose object is still busy (a wash running, a piece disinfecting) asks for patience.
#include "bot/bot_moves.h"

namespace scullery::bot {

class CardFollower {
public:
    explicit CardFollower(Moves& moves) : m_moves(moves) {}

    enum class Step {
        None,     // no card on screen, or one without an object to press
        Waiting,  // the card's object is busy: the card asks to wait
        Done,     // the finger did what the card shows
        Blocked,  // the card points at something no finger can press now
        Stuck,    // the card's gesture was made again and again and the card stays
    };
    Step Follow(const Observation& o);

private:
    Step Press(const Observation& o);

    Moves& m_moves;
    int m_lastId = 0;
    std::string m_lastTarget;
    int m_repeats = 0;
};

}  // namespace scullery::bot
