#pragma once
// Where every piece of tableware went, counted from one observation to the next: washed into the
// disinfection rail, placed in a port, collected, lost to a breakdown, filed into a drawer, sold. A piece
// that leaves without one of those is a problem: the game lost it.
#include <map>
#include <set>
#include <string>
#include <utility>

#include "bot/bot_observation.h"
#include "bot/bot_problems.h"

namespace scullery::bot {

struct Counts {
    long washed = 0;       // pieces taken out of a dishwasher onto the disinfection rail
    long disinfected = 0;  // pieces placed in sterilizer ports
    long collected = 0;    // disinfected pieces collected
    long experience = 0;   // one per port of every collected piece
    long filed = 0;        // pieces filed into drawers
    long sold = 0;         // pieces sold with their drawer
    long portsArmed = 0;   // sterilizer breakdowns armed
    long portsRepaired = 0;
    long lost = 0;  // pieces lost to a sterilizer breakdown
    long washerBreakdowns = 0;
    long washerRepairs = 0;
};

class Ledger {
public:
    explicit Ledger(Problems& problems) : m_problems(problems) {}

    void Observe(const Observation& o);
    const Counts& Totals() const { return m_counts; }

private:
    struct Piece {
        std::string state;
        int ports = 1;
        int dirtyId = 0;
    };
    using PieceKey = std::pair<int, int>;  // line, lowest port index of the piece
    static std::map<PieceKey, Piece> PiecesIn(const Observation& o);
    static long DisinRailPieces(const Observation& o);
    static long CabinetPieces(const Observation& o);

    Problems& m_problems;
    Counts m_counts;
    bool m_started = false;
    std::map<PieceKey, Piece> m_pieces;
    long m_disinRail = 0;
    long m_cabinet = 0;
    bool m_cabinetOpen = false;
    std::map<std::string, int> m_drawerFill;
    std::set<std::string> m_armed;
    std::map<std::string, bool> m_washerDown;  // broken, or a breakdown pending inside a busy washer
};

}  // namespace scullery::bot
