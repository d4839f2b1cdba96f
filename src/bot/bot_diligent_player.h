#pragma once
// A player who keeps every station busy: follows the first tutorial's cards, then keeps the dishwashers
// washing with the right colours, takes the clean loads out, fills and collects the sterilizer ports with
// slides, repairs breakdowns at once, files the pieces into the drawers and sells them, closes the award
// window and buys the cheapest thing it can afford.
#include <string>
#include <vector>

#include "bot/bot_card_follower.h"
#include "bot/bot_moves.h"
#include "bot/bot_player.h"

namespace scullery::bot {

class DiligentPlayer : public Player {
public:
    DiligentPlayer(Finger& finger, Problems& problems, PlayRules rules = {})
        : m_moves(finger, problems), m_cards(m_moves), m_rules(std::move(rules)) {}
    bool Act(const Observation& o) override;

    // Something on sale the player can pay for.
    struct Buy {
        std::string item;  // "washer 703", as the report names it
        std::string path;  // what the finger holds
        View view = View::None;
        int half = 0;  // of the disinfection area
        int price = 0;
        std::string rail;  // a basket's rail, to scroll to it
    };
    // Everything on sale now that the rules allow, whatever the gold.
    static std::vector<Buy> OnSale(const Observation& o, const PlayRules& rules = {});
    // The cheapest purchase the gold covers after the repairs a player owes, or none (empty item).
    static Buy Cheapest(const Observation& o, const PlayRules& rules = {});

private:
    bool RepairPorts(const Observation& o);
    bool WashChores(const Observation& o);
    bool DisinChores(const Observation& o, int half);
    bool CabinetChores(const Observation& o);
    bool Purchase(const Buy& buy, const Observation& o);
    void CheckLastPurchase(const Observation& o);
    bool Travel(const Observation& o, const Buy& buy);
    bool Fruitless(const Observation& o, View view) const {
        return m_fruitlessUntil[static_cast<int>(view)] > o.time;
    }

    bool WashWork(const Observation& o) const;
    bool DisinWork(const Observation& o, int half) const;
    bool CabinetWork(const Observation& o) const;

    Finger& Hand() { return m_moves.Hand(); }

    bool Repairs() const { return !m_rules.Forbids("repairs"); }

    Moves m_moves;
    CardFollower m_cards;
    PlayRules m_rules;
    Buy m_pending;          // the purchase held last, checked at the next look
    int m_pendingGold = 0;  // the gold before that hold
    // A fill that placed nothing is not tried again until the ports or the rail change.
    std::string m_lastFill, m_futileFill;
    int m_lastFillHalf = 0;
    std::string m_lastFiling, m_futileFiling;
    // A station whose work the finger could not do is not travelled to again for a while, so that an
    // object out of reach does not send the player to and fro.
    double m_fruitlessUntil[4] = {0.0, 0.0, 0.0, 0.0};
    double m_lastCabinet = 0.0;      // when the cabinet was last in view
    double m_cabinetArrived = -1.0;  // when the current visit began
};

}  // namespace scullery::bot
