#pragma once
// What a bot run measured: a row of the timeline every game minute, the time of each level, the
// purchases, the stretches with nothing to do, and the problems (error lines the game does not write on
// purpose, gold below zero, pieces gone astray, stations left idle while work waited).
#include <string>
#include <vector>

#include "bot/bot_ledger.h"
#include "bot/bot_observation.h"
#include "bot/bot_problems.h"
#include "bot/bot_purchases.h"

namespace scullery::bot {

struct TimelineRow {
    int minute = 0;
    int level = 0;
    int gold = 0;
    long experience = 0;
    int washersOwned = 0, machinesOwned = 0, drawersOwned = 0, basketSlots = 0;
    int washersBusy = 0, washersIdle = 0, portsBusy = 0, portsIdle = 0;
    // Baskets with a load on each rail (on the wash rail: one an owned dishwasher can take).
    int washBaskets = 0, disinBaskets = 0, cabinetBaskets = 0;
    int cheapest = 0;  // the price of the cheapest thing on sale, 0 when nothing is
    Counts counts;
};

struct LevelStay {
    int level = 0;
    double reached = 0.0;  // game seconds
    long earned = 0;       // gold that came in while at this level
    long spent = 0;
    int largestGain = 0;  // the largest gain of gold in one look in its first seconds: the award
};

// What held the output back over a stretch of play: the dishwashers (all busy), the sterilizer ports (all
// full), the cabinet (its rail piling up), or none of them (they wait for baskets).
enum class Bottleneck { Baskets, Washing, Disinfecting, Cabinet };
const char* NameOf(Bottleneck b);

// Shares of one game minute, weighted by the time each look held.
struct MinuteLoad {
    double washersBusy = 0.0, portsBusy = 0.0, cabinetBacklog = 0.0, seconds = 0.0;
    Bottleneck Tightest() const;
};

struct IdleStretch {
    double start = 0.0;
    double seconds = 0.0;
};

class Recorder {
public:
    explicit Recorder(Problems& problems) : m_problems(problems), m_ledger(problems) {}

    // Every observation of the play scene, in order.
    void Observe(const Observation& o);
    // An error-level log line the game wrote.
    void ErrorLine(const std::string& text, double time);
    // The player did something between `start` and `end`, or (acted false) found nothing to do at `start`.
    void Acted(bool acted, double start, double end);
    void Finish(const Observation& o);
    // Whether a station left idle while work waited is a problem: it is for a player who means to keep
    // every station busy, not for one who only follows the tutorial's cards.
    void WatchStations(bool on) { m_watchStations = on; }

    const std::vector<TimelineRow>& Timeline() const { return m_timeline; }
    const std::vector<LevelStay>& Levels() const { return m_levels; }
    const std::vector<Offer>& Offers() const { return m_purchases.All(); }
    const Counts& Totals() const { return m_ledger.Totals(); }
    IdleStretch LongestIdle(double before = 1e30) const;
    const std::vector<MinuteLoad>& Loads() const { return m_loads; }
    // The share of the time until `until` (game seconds) that a usable basket waited on the wash rail.
    double WashRailFilledShare() const {
        return m_railSeconds > 0.0 ? m_railFilledSeconds / m_railSeconds : 0.0;
    }
    static constexpr double kRailShareUntil = 600.0;
    double PlayStart() const { return m_playStart; }
    double TutorialFinished() const { return m_tutorialFinished; }
    double CabinetOpened() const { return m_cabinetOpened; }
    double CabinetTutorialFinished() const { return m_cabinetTutorialFinished; }
    double FirstSale() const { return m_firstSale; }
    int Level() const { return m_level; }
    int Gold() const { return m_gold; }
    int LevelRows() const { return m_levelRows; }

    // The error lines the game writes on purpose (its own diagnostics of presses, purchases and breakdowns).
    static bool Expected(const std::string& errorLine);

private:
    TimelineRow Row(const Observation& o, int minute) const;
    void WatchIdleStations(const Observation& o);
    void WatchRails(const Observation& o, const TimelineRow& now);
    void CheckWareLines(double time);
    void EndEmptyRail(double time);

    Problems& m_problems;
    Ledger m_ledger;
    Purchases m_purchases;
    std::vector<TimelineRow> m_timeline;
    std::vector<LevelStay> m_levels;
    std::vector<IdleStretch> m_idle;
    double m_idleSince = -1.0;
    double m_lastTime = 0.0;
    int m_level = 0;
    int m_gold = 0;
    int m_levelRows = 0;
    bool m_started = false;
    bool m_watchStations = true;
    double m_tutorialFinished = -1.0;
    double m_cabinetOpened = -1.0;
    double m_cabinetTutorialFinished = -1.0;
    double m_firstSale = -1.0;
    double m_washerWaitSince = -1.0;
    double m_portWaitSince = -1.0;
    double m_playStart = -1.0;
    double m_lastLook = 0.0;
    double m_emptyRailSince = -1.0;
    double m_railSeconds = 0.0, m_railFilledSeconds = 0.0;
    bool m_railFilled = false;
    std::vector<MinuteLoad> m_loads;
    TimelineRow m_lastRow;
    // Error lines that name a piece's ware type, waiting for the look that shows the pieces collected.
    std::vector<std::string> m_wareLines;
    long m_collected = 0;
};

}  // namespace scullery::bot
