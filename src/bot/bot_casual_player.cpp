#include "bot/bot_casual_player.h"

#include <limits>

namespace scullery::bot {

namespace {

// A station not looked at for this long is guessed to have moved on: a wash ends, baskets arrive. Before
// that the player goes there only for work it saw.
constexpr double kRecallSeconds = 30.0;
// The share of breakdowns a person does not see at once: a port's ten seconds pass unseen, a dishwasher
// stays broken until the next look at the wash a while later.
constexpr double kMissedShare = 0.25;
constexpr double kWasherNoticedAfter = 45.0;

bool Fresh(double seen, double now) {
    return seen >= 0.0 && now - seen < kRecallSeconds;
}

}  // namespace

bool CasualPlayer::Missed(const std::string& path, double time, double noticeAfter) {
    if (m_decided.insert(path).second) {
        if (std::uniform_real_distribution<double>(0.0, 1.0)(m_chance) < kMissedShare)
            m_missedUntil[path] = time + noticeAfter;
        else
            m_missedUntil.erase(path);
    }
    auto it = m_missedUntil.find(path);
    return it != m_missedUntil.end() && time < it->second;
}

void CasualPlayer::Remember(const Observation& o) {
    switch (o.view) {
        case View::Wash:
            m_wash.seen = o.time;
            m_wash.washers = o.washers;
            m_wash.wash = o.wash;
            break;
        case View::Disin: {
            Memory& m = m_disin[Moves::HalfInView(o)];
            m.seen = o.time;
            m.disin = o.disin;
            m.machines = o.machines;
            m.ports = o.ports;
            break;
        }
        case View::Cabinet:
            m_cabinet.seen = o.time;
            m_cabinet.cabinet = o.cabinet;
            m_cabinet.drawers = o.drawers;
            break;
        case View::None:
            break;
    }
}

Observation CasualPlayer::Known(const Observation& seen) {
    Remember(seen);
    Observation k = seen;
    const double now = seen.time;
    if (seen.view != View::Wash && Fresh(m_wash.seen, now)) {
        k.washers = m_wash.washers;
        k.wash = m_wash.wash;
    }
    if (seen.view != View::Cabinet && Fresh(m_cabinet.seen, now)) {
        k.cabinet = m_cabinet.cabinet;
        k.drawers = m_cabinet.drawers;
    }
    // Each half of the disinfection area is known from its own last look; the red dots show a broken port
    // from anywhere, so a breakdown the player did not miss is known wherever it is.
    const int inView = seen.view == View::Disin ? Moves::HalfInView(seen) : -1;
    for (int half : {0, 1}) {
        const Memory& m = m_disin[half];
        if (half == inView || !Fresh(m.seen, now)) continue;
        if (inView < 0) {
            k.disin = m.disin;
            k.machines = m.machines;
        }
        for (Port& p : k.ports) {
            if (HalfOfLine(p.line) != half) continue;
            for (const Port& was : m.ports)
                if (was.path == p.path && p.state != "broken") p = was;
        }
    }
    for (Port& p : k.ports)
        if (p.state == "broken" && Missed(p.path, now, std::numeric_limits<double>::infinity()))
            p.state = "disinfecting";
        else if (p.state != "broken")
            m_decided.erase(p.path);
    for (Washer& w : k.washers)
        if (w.state == "broken" && Missed(w.path, now, kWasherNoticedAfter))
            w.state = "washing";
        else if (w.state != "broken")
            m_decided.erase(w.path);
    return k;
}

bool CasualPlayer::Act(const Observation& o) {
    if (!o.inPlay) return false;
    return m_hands.Act(Known(o));
}

}  // namespace scullery::bot
