#include "bot/bot_recorder.h"

#include <algorithm>

namespace scullery::bot {

namespace {

// A station left idle this long while its work waited is not the player's pause: something kept the
// finger from it.
constexpr double kIdleStationLimit = 90.0;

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

bool Recorder::Expected(const std::string& line) {
    // The game's own diagnostics: a basket pressed, released, tapped while locked or tapped; a dishwasher
    // breaking down; a disinfection machine bought, the second room opened; the look of a collected piece.
    static const char* const kExact[] = {"按下篮子",   "抬起篮子",    "未解锁", "洗衣机故障",
                                         "解锁消毒机", "开放消毒柜2", "0",      "1"};
    for (const char* text : kExact)
        if (line == text) return true;
    return line.rfind("点击篮子 => ", 0) == 0;
}

void Recorder::ErrorLine(const std::string& text, double time) {
    if (!Expected(text))
        m_problems.Flag("error line", text, "the game logged the error \"" + text + "\"", time);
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

void Recorder::Observe(const Observation& o) {
    if (!o.inPlay) return;
    m_ledger.Observe(o);
    m_purchases.Observe(o);
    if (!m_started) {
        m_started = true;
        m_levels.push_back({o.level, o.time, 0, 0});
        m_gold = o.gold;
        m_level = o.level;
    }
    if (o.gold < 0)
        m_problems.Flag("gold", "gold below zero", "the gold fell to " + std::to_string(o.gold), o.time);
    const int delta = o.gold - m_gold;
    if (o.level != m_level) m_levels.push_back({o.level, o.time, 0, 0});
    if (delta > 0) m_levels.back().earned += delta;
    if (delta < 0) m_levels.back().spent -= delta;
    m_level = o.level;
    m_gold = o.gold;
    m_levelRows = o.levelRows;

    if (m_tutorialFinished < 0.0 && o.guideFinished) m_tutorialFinished = o.time;
    if (m_cabinetOpened < 0.0 && o.cabinetUnlocked) m_cabinetOpened = o.time;
    if (m_cabinetTutorialFinished < 0.0 && o.cabinetGuideFinished) m_cabinetTutorialFinished = o.time;
    if (m_firstSale < 0.0 && m_ledger.Totals().sold > 0) m_firstSale = o.time;

    if (m_watchStations) WatchIdleStations(o);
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
