#include "bot/bot_recorder.h"

#include <algorithm>

#include "bot/bot_diligent_player.h"

namespace scullery::bot {

namespace {

// A station left idle this long while its work waited is not the player's pause: something kept the
// finger from it.
constexpr double kIdleStationLimit = 90.0;
// A wash rail with nothing a dishwasher can take, for longer than this, is a player kept waiting.
constexpr double kEmptyRailLimit = 30.0;
// How soon after a level-up its award shows in the gold.
constexpr double kAwardSeconds = 10.0;
// The cabinet is what holds the output back once this many baskets wait on its rail.
constexpr double kCabinetBacklogFull = 40.0;

// Whether some free port of the line has `ports` free neighbours in a row around it.
bool HasRun(const std::vector<Port>& ports, int needed) {
    std::vector<const Port*> sorted;
    for (const Port& p : ports)
        sorted.push_back(&p);
    std::sort(sorted.begin(), sorted.end(), [](const Port* a, const Port* b) {
        return a->line != b->line ? a->line < b->line : a->index < b->index;
    });
    int run = 0, line = -1, last = -2;
    for (const Port* p : sorted) {
        const bool usable = !p->locked && p->state == "free";
        if (p->line != line || p->index != last + 1 || !usable) run = 0;
        if (usable) ++run;
        if (run >= needed) return true;
        line = p->line;
        last = p->index;
    }
    return false;
}

}  // namespace

const char* NameOf(Bottleneck b) {
    switch (b) {
        case Bottleneck::Washing:
            return "washing";
        case Bottleneck::Disinfecting:
            return "disinfecting";
        case Bottleneck::Cabinet:
            return "cabinet";
        case Bottleneck::Baskets:
            break;
    }
    return "baskets";
}

Bottleneck MinuteLoad::Tightest() const {
    if (seconds <= 0.0) return Bottleneck::Baskets;
    // A stage that is busy nine tenths of the time is what the others wait for; of two, the busier.
    const double wash = washersBusy / seconds, disin = portsBusy / seconds;
    const double cabinet = std::min(1.0, cabinetBacklog / seconds / kCabinetBacklogFull);
    const double tightest = std::max({wash, disin, cabinet});
    if (tightest < 0.9) return Bottleneck::Baskets;
    if (cabinet == tightest) return Bottleneck::Cabinet;
    return disin == tightest ? Bottleneck::Disinfecting : Bottleneck::Washing;
}

bool Recorder::Expected(const std::string& line) {
    // The game's own diagnostics: a basket pressed, released, tapped while locked or tapped; a dishwasher
    // breaking down; a disinfection machine bought, the second room opened. (The ware type of a collected
    // piece, "0" or "1", is expected only with a collection: CheckWareLines.)
    static const char* const kExact[] = {"按下篮子",   "抬起篮子",   "未解锁",
                                         "洗衣机故障", "解锁消毒机", "开放消毒柜2"};
    for (const char* text : kExact)
        if (line == text) return true;
    return line.rfind("点击篮子 => ", 0) == 0;
}

void Recorder::ErrorLine(const std::string& text, double time) {
    if (text == "0" || text == "1") {
        m_wareLines.push_back(text);
        return;
    }
    if (!Expected(text))
        m_problems.Flag("error line", text, "the game logged the error \"" + text + "\"", time);
}

void Recorder::CheckWareLines(double time) {
    // Every collected piece logs its ware type once; more such lines than pieces collected came from
    // somewhere else.
    const long collected = m_ledger.Totals().collected - m_collected;
    m_collected = m_ledger.Totals().collected;
    for (size_t i = static_cast<size_t>(std::max(0L, collected)); i < m_wareLines.size(); ++i)
        m_problems.Flag("error line", m_wareLines[i],
                        "the game logged the error \"" + m_wareLines[i] + "\" without collecting a piece",
                        time);
    m_wareLines.clear();
}

TimelineRow Recorder::Row(const Observation& o, int minute) const {
    TimelineRow row;
    row.minute = minute;
    row.level = o.level;
    row.gold = o.gold;
    row.counts = m_ledger.Totals();
    row.experience = row.counts.experience;
    for (const Washer& w : o.washers) {
        if (w.locked || !w.active) continue;
        ++row.washersOwned;
        if (w.state == "idle")
            ++row.washersIdle;
        else if (w.state != "broken")
            ++row.washersBusy;
    }
    for (const Machine& m : o.machines)
        row.machinesOwned += m.locked ? 0 : 1;
    if (o.cabinetUnlocked)
        for (const Drawer& d : o.drawers)
            row.drawersOwned += d.locked ? 0 : 1;
    row.basketSlots = static_cast<int>(o.wash.size());
    for (const Basket& b : o.wash) {
        bool taken = false;
        for (const Washer& w : o.washers)
            taken = taken || (w.active && !w.locked && Fits(b.washType, w.type));
        row.washBaskets += !b.locked && b.count > 0 && taken ? 1 : 0;
    }
    for (const Basket& b : o.disin)
        row.disinBaskets += b.count > 0 ? 1 : 0;
    for (const Basket& b : o.cabinet)
        row.cabinetBaskets += b.count > 0 ? 1 : 0;
    for (const DiligentPlayer::Buy& buy : DiligentPlayer::OnSale(o))
        if (row.cheapest == 0 || buy.price < row.cheapest) row.cheapest = buy.price;
    for (const Port& p : o.ports) {
        if (p.locked) continue;
        if (p.state == "free")
            ++row.portsIdle;
        else
            ++row.portsBusy;
    }
    return row;
}

void Recorder::WatchIdleStations(const Observation& o) {
    if (!o.guideFinished) {
        m_washerWaitSince = m_portWaitSince = -1.0;
        return;
    }
    bool washerWaits = false;
    std::string washerWork;
    for (const Washer& w : o.washers) {
        if (!w.active || w.locked || w.state != "idle") continue;
        for (const Basket& b : o.wash)
            if (!b.locked && Fits(b.washType, w.type) && !washerWaits) {
                washerWaits = true;
                washerWork = "'" + b.path + "' (kind " + std::to_string(b.dirtyId) + "), which '" + w.path +
                             "' takes,";
            }
    }
    int smallest = 0;
    for (const Basket& b : o.disin)
        smallest = smallest == 0 ? b.disinType : std::min(smallest, b.disinType);
    const bool portWaits = smallest > 0 && HasRun(o.ports, smallest);

    auto watch = [&](bool waits, double& since, const char* station, const std::string& work) {
        if (!waits) {
            since = -1.0;
            return;
        }
        if (since < 0.0) since = o.time;
        if (o.time - since > kIdleStationLimit)
            m_problems.Flag("idle station", station,
                            std::string(station) + " stood idle for " +
                                std::to_string(static_cast<int>(kIdleStationLimit)) + " s while " + work +
                                " waited",
                            o.time);
    };
    watch(washerWaits, m_washerWaitSince, "a dishwasher", washerWork);
    watch(portWaits, m_portWaitSince, "a sterilizer port", "washed pieces");
}

void Recorder::WatchRails(const Observation& o, const TimelineRow& now) {
    // What the last look showed held until this one.
    const double held = m_playStart >= 0.0 ? o.time - m_lastLook : 0.0;
    if (held > 0.0) {
        if (m_lastLook - m_playStart < kRailShareUntil) {
            m_railSeconds += held;
            m_railFilledSeconds += m_railFilled ? held : 0.0;
        }
        const size_t minute = static_cast<size_t>(m_lastLook / 60.0);
        if (m_loads.size() <= minute) m_loads.resize(minute + 1);
        MinuteLoad& load = m_loads[minute];
        const TimelineRow& r = m_lastRow;
        const int washers = r.washersBusy + r.washersIdle, ports = r.portsBusy + r.portsIdle;
        load.seconds += held;
        load.washersBusy += washers > 0 ? held * r.washersBusy / washers : 0.0;
        load.portsBusy += ports > 0 ? held * r.portsBusy / ports : 0.0;
        load.cabinetBacklog += held * r.cabinetBaskets;
    }
    m_railFilled = now.washBaskets > 0;
    m_lastRow = now;
    // A stretch is judged when it ends, so one the player never looked into is counted as well.
    if (!o.guideFinished || m_railFilled) {
        EndEmptyRail(o.time);
        return;
    }
    if (m_emptyRailSince < 0.0) m_emptyRailSince = o.time;
}

void Recorder::EndEmptyRail(double time) {
    if (m_emptyRailSince >= 0.0 && time - m_emptyRailSince > kEmptyRailLimit)
        m_problems.Flag("empty rail", "the wash rail",
                        "no basket a dishwasher could take waited on the wash rail for more than " +
                            std::to_string(static_cast<int>(kEmptyRailLimit)) + " s",
                        m_emptyRailSince);
    m_emptyRailSince = -1.0;
}

void Recorder::Observe(const Observation& o) {
    if (!o.inPlay) return;
    m_ledger.Observe(o);
    m_purchases.Observe(o);
    CheckWareLines(o.time);
    if (!m_started) {
        m_started = true;
        m_playStart = o.time;
        m_lastLook = o.time;
        m_levels.push_back({o.level, o.time, 0, 0});
        m_gold = o.gold;
        m_level = o.level;
    }
    if (o.gold < 0)
        m_problems.Flag("gold", "gold below zero", "the gold fell to " + std::to_string(o.gold), o.time);
    const int delta = o.gold - m_gold;
    if (o.level != m_level) m_levels.push_back({o.level, o.time, 0, 0});
    if (delta > 0) m_levels.back().earned += delta;
    if (delta > 0 && o.time - m_levels.back().reached <= kAwardSeconds)
        m_levels.back().largestGain = std::max(m_levels.back().largestGain, delta);
    if (delta < 0) m_levels.back().spent -= delta;
    m_level = o.level;
    m_gold = o.gold;
    m_levelRows = o.levelRows;

    if (m_tutorialFinished < 0.0 && o.guideFinished) m_tutorialFinished = o.time;
    if (m_cabinetOpened < 0.0 && o.cabinetUnlocked) m_cabinetOpened = o.time;
    if (m_cabinetTutorialFinished < 0.0 && o.cabinetGuideFinished) m_cabinetTutorialFinished = o.time;
    if (m_firstSale < 0.0 && m_ledger.Totals().sold > 0) m_firstSale = o.time;

    if (m_watchStations) WatchIdleStations(o);
    WatchRails(o, Row(o, 0));
    m_lastLook = o.time;
    while (static_cast<int>(m_timeline.size()) * 60.0 <= o.time)
        m_timeline.push_back(Row(o, static_cast<int>(m_timeline.size())));
    m_lastTime = o.time;
}

void Recorder::Acted(bool acted, double start, double end) {
    if (!acted) {
        if (m_idleSince < 0.0) m_idleSince = start;
        return;
    }
    if (m_idleSince >= 0.0) m_idle.push_back({m_idleSince, start - m_idleSince});
    m_idleSince = -1.0;
    m_lastTime = std::max(m_lastTime, end);
}

void Recorder::Finish(const Observation& o) {
    EndEmptyRail(o.time);
    if (m_idleSince >= 0.0) m_idle.push_back({m_idleSince, o.time - m_idleSince});
    m_idleSince = -1.0;
    // A run that ends within a minute gets a last row for where it stopped.
    if (o.inPlay && (m_timeline.empty() || m_timeline.back().minute * 60.0 + 1.0 < o.time))
        m_timeline.push_back(Row(o, static_cast<int>(o.time / 60.0 + 0.999)));
}

IdleStretch Recorder::LongestIdle(double before) const {
    IdleStretch longest;
    for (const IdleStretch& s : m_idle) {
        // Within the first part of the run only: a stretch is cut where the part ends.
        const double seconds = std::min(s.start + s.seconds, before) - s.start;
        if (s.start < before && seconds > longest.seconds) longest = {s.start, seconds};
    }
    return longest;
}

}  // namespace scullery::bot
