#include "bot/bot_ledger.h"

#include <algorithm>

namespace scullery::bot {

namespace {

// Opening the cabinet fills it with three dozen plates, as a present.
constexpr long kCabinetPresent = 36;

}  // namespace

std::map<Ledger::PieceKey, Ledger::Piece> Ledger::PiecesIn(const Observation& o) {
    std::map<PieceKey, Piece> pieces;
    for (const Port& p : o.ports) {
        if (p.state == "free" || p.state.empty()) continue;
        const int first = p.group.empty() ? p.index : *std::min_element(p.group.begin(), p.group.end());
        Piece& piece = pieces[{p.line, first}];
        // The ports of a piece can be a frame apart (a breakdown stops the others one frame after the port
        // that broke): a finished port collects the whole piece, so the piece is as far as its furthest
        // port, and broken when any port is.
        if (piece.state != "broken" && (piece.state != "done" || p.state == "broken")) piece.state = p.state;
        piece.ports = p.group.empty() ? 1 : static_cast<int>(p.group.size());
        piece.dirtyId = p.dirtyId;
    }
    return pieces;
}

long Ledger::DisinRailPieces(const Observation& o) {
    long n = 0;
    for (const Basket& b : o.disin)
        n += b.count;
    return n;
}

long Ledger::CabinetPieces(const Observation& o) {
    long n = 0;
    for (const Basket& b : o.cabinet)
        n += b.count;
    for (const Drawer& d : o.drawers)
        n += d.filled;
    return n;
}

void Ledger::Observe(const Observation& o) {
    std::map<PieceKey, Piece> pieces = PiecesIn(o);
    const long disinRail = DisinRailPieces(o);
    const long cabinet = CabinetPieces(o);
    if (!m_started) {
        m_started = true;
        m_pieces = std::move(pieces);
        m_disinRail = disinRail;
        m_cabinet = cabinet;
        m_cabinetOpen = o.cabinetUnlocked;
        for (const Drawer& d : o.drawers)
            m_drawerFill[d.path] = d.filled;
        return;
    }

    long placed = 0, collected = 0, unsure = 0, unsureExperience = 0;
    for (const auto& [key, before] : m_pieces) {
        auto now = pieces.find(key);
        const bool same = now != pieces.end() && now->second.dirtyId == before.dirtyId;
        if (same) {
            if (before.state == "broken" && now->second.state != "broken") ++m_counts.portsRepaired;
            continue;
        }
        if (before.state == "done") {
            ++collected;
            m_counts.experience += before.ports;
        } else if (before.state == "broken") {
            // Lost to its countdown, or repaired by a slide that, moving on, collected it as it finished.
            ++unsure;
            unsureExperience += before.ports;
        } else {
            m_problems.Flag("pieces", "a piece disinfecting in a port",
                            "a piece in port " + std::to_string(key.second) + " of line " +
                                std::to_string(key.first) + " vanished while disinfecting, with no breakdown",
                            o.time);
        }
    }
    for (const auto& [key, now] : pieces) {
        auto before = m_pieces.find(key);
        if (before == m_pieces.end() || before->second.dirtyId != now.dirtyId) ++placed;
    }
    m_counts.collected += collected;
    m_counts.disinfected += placed;

    // What the disinfection rail gained beyond what the ports took came out of the dishwashers.
    const long washed = disinRail - m_disinRail + placed;
    if (washed < 0)
        m_problems.Flag(
            "pieces", "the disinfection rail",
            std::to_string(-washed) + " pieces left the disinfection rail without reaching a port", o.time);
    else
        m_counts.washed += washed;

    long sold = 0;
    for (const Drawer& d : o.drawers) {
        const int before = m_drawerFill[d.path];
        if (d.filled > before) m_counts.filed += d.filled - before;
        if (d.filled == 0 && before > 0) sold += before;
        m_drawerFill[d.path] = d.filled;
    }
    m_counts.sold += sold;
    const bool opened = o.cabinetUnlocked && !m_cabinetOpen;
    if (unsure > 0) {
        // An open cabinet tells which way they went: the collected ones are in it.
        const long surplus = cabinet - (m_cabinet + collected + (opened ? kCabinetPresent : 0) - sold);
        const long found = o.cabinetUnlocked ? std::clamp(surplus, 0L, unsure) : 0;
        collected += found;
        m_counts.collected += found;
        m_counts.portsRepaired += found;
        m_counts.experience += found == unsure ? unsureExperience : unsureExperience * found / unsure;
        m_counts.lost += unsure - found;
    }
    const long expected =
        m_cabinet + (o.cabinetUnlocked ? collected : 0) + (opened ? kCabinetPresent : 0) - sold;
    // In the interval that opens the cabinet, pieces collected before the opening go nowhere.
    if (cabinet != expected && !opened)
        m_problems.Flag("pieces", "the cabinet",
                        "the cabinet holds " + std::to_string(cabinet) + " pieces where " +
                            std::to_string(expected) + " were collected into it and not sold",
                        o.time);
    m_cabinetOpen = o.cabinetUnlocked;

    for (const Port& p : o.ports) {
        const bool wasArmed = m_armed.count(p.path) > 0;
        if (p.armed && !wasArmed) ++m_counts.portsArmed;
        if (p.armed)
            m_armed.insert(p.path);
        else
            m_armed.erase(p.path);
    }
    for (const Washer& w : o.washers) {
        const bool down = w.state == "broken" || w.pendingBreakdown;
        bool& was = m_washerDown[w.path];
        if (down && !was) ++m_counts.washerBreakdowns;
        if (!down && was) ++m_counts.washerRepairs;
        was = down;
    }

    m_pieces = std::move(pieces);
    m_disinRail = disinRail;
    m_cabinet = cabinet;
}

}  // namespace scullery::bot
