/*
 * Turns a finished bot session into a folder of results: two CSV tables, a gnuplot script that
 * plots them, and a Markdown report with a verdict on each balance target. WriteReport drives it,
 * and the writers only read what the session's Recorder gathered. CheckTargets judges that record,
 * and ProblemsOf puts the unmet targets ahead of the problems found during play. DrawChart is a
 * separate step that needs the script and tables already in the folder. The Recorder closes an
 * open idle stretch and adds its last timeline row in Finish, so a report made before that call
 * would lack both.
 */
#include "bot/bot_report_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <set>
#include <sstream>
#include <utility>

namespace scullery::bot {

namespace {

constexpr double kTutorialLimit = 3 * 60.0;
constexpr double kIdleLimit = 30.0;
constexpr double kFirstHour = 3600.0;
// Serves twice: as the longest wait allowed, and as the age an offer nobody could yet afford must
// pass before it is judged.
constexpr double kAffordableLimit = 5 * 60.0;
constexpr double kCabinetLimit = 30 * 60.0;
// Also the playing time after which a last level still not reached counts as met.
constexpr double kLastLevelAtLeast = 8 * 3600.0;
constexpr double kHour = 3600.0;
// The first session: what a newcomer gets in ten minutes.
constexpr double kFirstSession = 10 * 60.0;
constexpr double kFirstTutorialQuick = 60.0;
// Both ends of these ranges pass, and a run above the high end fails just as one below the low end
// does.
constexpr int kSessionLevelsLow = 5, kSessionLevelsHigh = 8;
constexpr int kSessionBuysLow = 8, kSessionBuysHigh = 13;
// Something new to buy: at least this often through the third hour, then through the tenth.
constexpr double kNewThingEarly = 10 * 60.0, kNewThingLate = 30 * 60.0;
// Gold matters while it is within this many times the cheapest price on sale, for most of hours 1-5.
constexpr double kGoldPerCheapest = 3.0;
constexpr double kRailShareAtLeast = 0.8;
// A level-up gold gain this large within its first seconds is its award.
constexpr int kAwardAtLeast = 500;
// CheckTargets' economy part divides this by 60 to get a count of minute loads, so keep it a whole
// number of minutes. Below 60 s the count would be 0 and the loop that steps by it would not
// advance.
constexpr double kBottleneckWindow = 10 * 60.0;

// The recorder marks a moment that has not come with -1, so a negative time prints as a dash.
std::string When(double seconds) {
    return seconds < 0.0 ? "-" : Clock(seconds);
}

// Gives the time of the first stay at the level, or -1 when the run has no stay there, which
// callers test with >= 0.
double LevelReached(const Recorder& r, int level) {
    for (const LevelStay& stay : r.Levels())
        if (stay.level == level) return stay.reached;
    return -1.0;
}

// The header and the row below list the same fields in the same order, so a new column has to go
// into both. The plot script picks minute, level and gold as columns 1, 2 and 3, so new columns
// belong after those.
void WriteTimeline(std::ostream& out, const Recorder& r) {
    out << "minute,level,gold,experience,stations_owned,washers_owned,machines_owned,drawers_owned,"
           "basket_slots,washers_busy,washers_idle,ports_busy,ports_idle,washed,disinfected,collected,filed,"
           "sold,breakdowns_armed,breakdowns_repaired,pieces_lost,wash_baskets,disin_baskets,cabinet_baskets,"
           "cheapest_price,gold_per_cheapest\n";
    for (const TimelineRow& row : r.Timeline()) {
        const Counts& c = row.counts;
        out << row.minute << ',' << row.level << ',' << row.gold << ',' << row.experience << ','
            << row.washersOwned + row.machinesOwned + row.drawersOwned << ',' << row.washersOwned << ','
            << row.machinesOwned << ',' << row.drawersOwned << ',' << row.basketSlots << ','
            << row.washersBusy << ',' << row.washersIdle << ',' << row.portsBusy << ',' << row.portsIdle
            << ',' << c.washed << ',' << c.disinfected << ',' << c.collected << ',' << c.filed << ','
            << c.sold << ',' << c.portsArmed + c.washerBreakdowns << ',' << c.portsRepaired + c.washerRepairs
            << ',' << c.lost << ',' << row.washBaskets << ',' << row.disinBaskets << ',' << row.cabinetBaskets
            << ',' << row.cheapest << ',';
        // A cheapest price of 0 means nothing is on sale, so the last field stays empty rather
        // than dividing by zero. With 450 gold and a cheapest price of 200 it reads 2.25.
        if (row.cheapest > 0)
            out << std::fixed << std::setprecision(2) << static_cast<double>(row.gold) / row.cheapest
                << std::defaultfloat;
        out << '\n';
    }
}

// Lists only what was bought, in the order the offers first appeared rather than by time of
// purchase. The plot reads hours and price as columns 1 and 3. An affordable time of -1 means no
// look showed enough gold before the purchase.
void WritePurchases(std::ostream& out, const Recorder& r) {
    out << "hours,item,price,offered_hours,affordable_hours\n";
    out << std::fixed << std::setprecision(4);
    for (const Offer& offer : r.Offers())
        if (offer.bought >= 0.0)
            out << offer.bought / 3600.0 << ',' << offer.item << ',' << offer.price << ','
                << offer.offered / 3600.0 << ','
                << (offer.affordable >= 0.0 ? offer.affordable / 3600.0 : -1.0) << '\n';
}

std::string Strategy(const BotSession& s) {
    return s.Config().strategy;
}

// File names in the script are relative, so gnuplot has to run inside the report folder. Gold is
// drawn on a log axis, which has no place for zero, hence the lower bound of 10. The tables count
// minutes and hours, so the timeline's first column is divided by 60 to share one axis with the
// purchases.
void WriteGnuplot(std::ostream& out, const BotSession& s, const RunFacts& facts) {
    out << "# Drawn by scripts/balance (or by `scullery bot` when gnuplot is installed) from the files "
           "beside it.\n"
           "set datafile separator ','\n"
           "set terminal pngcairo size 1400,800 font 'DejaVu Sans,11'\n"
           "set output 'progress.png'\n"
           "set title \"Scullery, "
        << Strategy(s) << " bot, seed " << facts.seed << ": level and gold over " << Clock(s.GameSeconds())
        << " of game time\"\n"
           "set xlabel 'game time (hours)'\n"
           "set ylabel 'gold (log scale)'\n"
           "set y2label 'level'\n"
           "set ytics nomirror\n"
           "set y2tics\n"
           "set logscale y\n"
           "set yrange [10:*]\n"
           "set autoscale xfix\n"
           "set y2range [0:*]\n"
           "set grid xtics ytics\n"
           "set key top left box opaque\n"
           "set key autotitle columnheader\n"
           "plot 'timeline.csv' using ($1/60):3 with lines lw 2 lc rgb '#c8a000' title 'gold', \\\n"
           "     'timeline.csv' using ($1/60):2 axes x1y2 with steps lw 2 lc rgb '#2060c0' title 'level', "
           "\\\n"
           "     'purchases.csv' using 1:3 with impulses lw 1 lc rgb '#30a030' notitle, \\\n"
           "     'purchases.csv' using 1:3 with points pt 7 ps 1.2 lc rgb '#30a030' title 'a purchase, at "
           "its price'\n";
}

// Number formatting stays set on the stream from one section to the next, so each part that prints
// fractions sets its own precision first. Moving a section means checking which precision it
// inherits.
void WriteReportText(std::ostream& out, const BotSession& s, const RunFacts& facts) {
    const Recorder& r = s.Record();
    // A session with no wall time measured shows a speed of 0 instead of dividing by zero; the
    // frame rate below is guarded the same way.
    const double speed = s.WallSeconds() > 0.0 ? s.GameSeconds() / s.WallSeconds() : 0.0;
    out << "# Bot run: " << Strategy(s) << " player, seed " << facts.seed << "\n\n";
    out << std::fixed << std::setprecision(1);
    out << "Played " << Clock(s.GameSeconds()) << " of game time in " << s.WallSeconds()
        << " s of wall time (" << std::setprecision(0) << speed << "x real time, "
        << (s.WallSeconds() > 0.0 ? s.FramesRun() / s.WallSeconds() : 0.0) << " frames a second";
    // A frame time of 0 leaves this clause out. When it is written, the precision stays at 3 until
    // the milestones set it back to 1.
    if (facts.frameTime > 0.0f)
        out << std::setprecision(3) << ", a fixed frame of " << facts.frameTime << " s";
    out << "). It reached level " << r.Level() << " of " << r.LevelRows() << " with " << r.Gold()
        << " gold.\n\n";

    out << "## Milestones\n\n| | game time |\n|---|---|\n";
    out << "| first tutorial finished | " << When(r.TutorialFinished()) << " |\n";
    out << "| cabinet opened | " << When(r.CabinetOpened()) << " |\n";
    out << "| cabinet tutorial finished | " << When(r.CabinetTutorialFinished()) << " |\n";
    out << "| first drawer sold | " << When(r.FirstSale()) << " |\n";
    // The second call cuts a stretch where the first hour ends: one that starts at 3590 s and
    // lasts 40 s counts as 40 s for the whole run but as 10 s here.
    const IdleStretch idle = r.LongestIdle(), idleEarly = r.LongestIdle(kFirstHour);
    out << std::setprecision(1);
    out << "| longest stretch with nothing to do | " << idle.seconds << " s from " << Clock(idle.start)
        << " |\n";
    out << "| longest in the first hour | " << idleEarly.seconds << " s from " << Clock(idleEarly.start)
        << " |\n\n";

    out << "## Levels\n\nGold earned per minute counts what came in (pieces, sales, awards); spent is what "
           "the "
           "purchases and repairs took.\n\n| level | reached at | minutes there | gold earned per minute | "
           "gold "
           "spent |\n|---:|---:|---:|---:|---:|\n";
    const auto& levels = r.Levels();
    for (size_t i = 0; i < levels.size(); ++i) {
        // A stay ends when the next one begins, and the last one ends with the run. A level
        // reached at 600 s and left at 900 s with 1500 gold earned gives 5 minutes and 300 gold a
        // minute.
        const double until = i + 1 < levels.size() ? levels[i + 1].reached : s.GameSeconds();
        const double minutes = (until - levels[i].reached) / 60.0;
        out << "| " << levels[i].level << " | " << Clock(levels[i].reached) << " | " << std::setprecision(1)
            << minutes << " | " << std::setprecision(0) << (minutes > 0.0 ? levels[i].earned / minutes : 0.0)
            << " | " << levels[i].spent << " |\n";
    }

    out << "\n## Purchases\n\nOffered: its price first showed; affordable: the gold on hand first covered it "
           "while it was offered.\n\n| item | price | offered at | level | affordable at | bought at | wait "
           "for "
           "the gold |\n|---|---:|---:|---:|---:|---:|---:|\n";
    for (const Offer& offer : r.Offers()) {
        // A wait of 0 is a real result, for an offer the gold covered at the look that first
        // showed it. Only -1 stands for an offer that was not yet affordable, and it prints as a
        // dash.
        const double wait = offer.affordable >= 0.0 ? offer.affordable - offer.offered : -1.0;
        out << "| " << offer.item << " | " << offer.price << " | "
            << (offer.fromStart ? "start" : When(offer.offered)) << " | " << offer.levelOffered << " | "
            << When(offer.affordable) << " | " << When(offer.bought) << " | "
            << (wait >= 0.0 ? Clock(wait) : "-") << " |\n";
    }

    const Counts& c = r.Totals();
    out << "\n## Totals\n\n"
        << "Pieces washed " << c.washed << ", disinfected " << c.disinfected << ", collected " << c.collected
        << ", filed " << c.filed << ", sold " << c.sold << "; experience " << c.experience
        << ". Sterilizer breakdowns armed " << c.portsArmed << ", repaired " << c.portsRepaired
        << ", pieces lost " << c.lost << "; dishwasher breakdowns " << c.washerBreakdowns << ", repaired "
        << c.washerRepairs << ". " << s.FramesRun() << " frames simulated; " << s.ErrorLines()
        << " error-level log lines, the game's own diagnostics of presses and breakdowns among them.\n";

    out << "\n## Balance targets\n\n";
    // Judged once and used for both the list and the problems section, so the two cannot disagree.
    const std::vector<Target> targets = CheckTargets(s);
    for (const Target& t : targets) {
        const char* mark = t.met == Target::Met::Yes  ? "met"
                           : t.met == Target::Met::No ? "NOT MET"
                                                      : "not measured";
        out << "- " << t.name << ": **" << mark << "** (" << t.figure << ")\n";
    }

    out << "\n## Problems\n\n";
    WriteProblems(out, ProblemsOf(targets, s.Found()));
}

}  // namespace

namespace {

// Without enough play to judge, the answer is Unknown whatever the second argument says, so
// callers may pass a comparison that means nothing yet.
Target::Met Judge(bool judged, bool met) {
    return !judged ? Target::Met::Unknown : met ? Target::Met::Yes : Target::Met::No;
}

// Rounds for display only, 0.796 to "80 %"; verdicts compare the unrounded share.
std::string Percent(double share) {
    return std::to_string(static_cast<int>(std::lround(share * 100.0))) + " %";
}

// Times something new came: a price first shown after the start, or a purchase.
std::vector<double> NewThings(const Recorder& r) {
    std::vector<double> times;
    for (const Offer& offer : r.Offers()) {
        // What was on sale from the start is not news, but buying it is, so such an offer adds
        // only its purchase time.
        if (!offer.fromStart && offer.offered >= 0.0) times.push_back(offer.offered);
        if (offer.bought >= 0.0) times.push_back(offer.bought);
    }
    // Offers come in the order they first showed, with purchase times mixed in between, while
    // LongestGap walks the times in ascending order.
    std::sort(times.begin(), times.end());
    return times;
}

// The longest stretch of [from, until) without a new thing, and where it began.
std::pair<double, double> LongestGap(const std::vector<double>& times, double from, double until) {
    // Both ends of the range count as borders. Times 100, 400 and 900 within 0 to 1000 leave gaps
    // of 100, 300, 500 and 100, so the result is 500 from 400. Of equal gaps the earliest is kept.
    // A range that ends at or before its start gives a gap of 0.
    double last = from, longest = 0.0, at = from;
    for (double t : times) {
        if (t < from) continue;
        if (t >= until) break;
        if (t - last > longest) longest = t - last, at = last;
        last = t;
    }
    // The wait after the last new thing counts too; without this a run where nothing came at all
    // would show no gap.
    if (until - last > longest) longest = until - last, at = last;
    return {longest, at};
}

// Appends its targets behind those CheckTargets already made, and judges them whatever the
// strategy. Moments are taken relative to the start of play, unlike the ones in CheckTargets.
void AddEconomyTargets(const BotSession& s, std::vector<Target>& out) {
    const Recorder& r = s.Record();
    // The recorder holds -1 until its first look at the play scene, which would shift the times
    // below by a second.
    const double start = std::max(0.0, r.PlayStart());
    const double played = s.GameSeconds();
    const double end = start + played;

    // The first session.
    Target quick{"the first tutorial takes under 1 minute", {}, {}};
    const double done = r.TutorialFinished();
    // A tutorial still open is judged only once the limit has passed: after 40 s of play it is
    // Unknown, after 61 s it is not met.
    quick.met =
        Judge(done >= 0.0 || played > kFirstTutorialQuick, done >= 0.0 && done - start < kFirstTutorialQuick);
    quick.figure = done >= 0.0 ? "finished at " + Clock(done - start) : "not finished";
    out.push_back(quick);
    Target cabinet{"the cabinet opens within the first 10 minutes", {}, {}};
    const double opened = r.CabinetOpened();
    cabinet.met =
        Judge(opened >= 0.0 || played > kFirstSession, opened >= 0.0 && opened - start <= kFirstSession);
    cabinet.figure = opened >= 0.0 ? "opened at " + Clock(opened - start) : "not opened";
    out.push_back(cabinet);
    // Stays are in order of time, so the last one that passes the test is the level held when the
    // first session ended.
    int levelAt10 = 0;
    for (const LevelStay& stay : r.Levels())
        if (stay.reached - start <= kFirstSession) levelAt10 = stay.level;
    int buys = 0;
    for (const Offer& offer : r.Offers())
        buys += offer.bought >= 0.0 && offer.bought - start <= kFirstSession ? 1 : 0;
    Target session{"about 6 levels (" + std::to_string(kSessionLevelsLow) + " to " +
                       std::to_string(kSessionLevelsHigh) + ") and about 10 purchases (" +
                       std::to_string(kSessionBuysLow) + " to " + std::to_string(kSessionBuysHigh) +
                       ") in the first 10 minutes",
                   {},
                   {}};
    session.met =
        Judge(played >= kFirstSession, levelAt10 >= kSessionLevelsLow && levelAt10 <= kSessionLevelsHigh &&
                                           buys >= kSessionBuysLow && buys <= kSessionBuysHigh);
    session.figure = "level " + std::to_string(levelAt10) + ", " + std::to_string(buys) + " purchases";
    out.push_back(session);

    Target rail{
        "in the first 10 minutes a usable basket waits on the wash rail at least 80 % of the time", {}, {}};
    const double share = r.WashRailFilledShare();
    // The recorder stops adding to this share at kRailShareUntil, so longer play does not dilute
    // it. The name above spells out the 10 minutes and the 80 % as plain text and has to be
    // changed along with the constants.
    rail.met = Judge(played >= Recorder::kRailShareUntil, share >= kRailShareAtLeast);
    rail.figure = Percent(share) + " of the time";
    out.push_back(rail);

    // Something new at least every 10 minutes through hour 3 and every 30 through hour 10.
    const std::vector<double> times = NewThings(r);
    Target fresh{
        "a new purchase or unlock at least every 10 minutes through hour 3 and every 30 minutes "
        "through hour 10",
        {},
        {}};
    // The range is cut at the end of the run, so time that was not played does not count as a
    // wait.
    const auto early = LongestGap(times, start, std::min(end, start + 3 * kHour));
    // Counting starts afresh at hour 3, so a wait across that point is split. With new things at
    // 2:55 and 3:20, the early part sees 5 minutes and the late part 20.
    const auto late = LongestGap(times, start + 3 * kHour, std::min(end, start + 10 * kHour));
    // In a shorter run the late range ends before it begins and yields a gap of 0, so the late
    // figure is neither judged nor printed.
    const bool lateJudged = played > 3 * kHour;
    fresh.met = Judge(played >= kNewThingEarly,
                      early.first <= kNewThingEarly && (!lateJudged || late.first <= kNewThingLate));
    fresh.figure =
        "longest wait " + Clock(early.first) + " from " + Clock(early.second - start) + " through hour 3";
    if (lateJudged)
        fresh.figure += ", " + Clock(late.first) + " from " + Clock(late.second - start) + " after it";
    fresh.figure += " (judged through " + Clock(std::min(played, 10 * kHour)) + ")";
    out.push_back(fresh);

    // Gold against the cheapest price on sale, minute by minute through hours 1-5.
    int within = 0, minutes = 0, firstAbove = -1;
    for (const TimelineRow& row : r.Timeline()) {
        const double t = row.minute * 60.0 - start;
        if (t < kHour || t >= 5 * kHour) continue;
        ++minutes;
        // A minute with nothing on sale counts as outside, since the gold then has nothing to go
        // to. With a cheapest price of 200, 600 gold is still within and 601 is not.
        const bool in = row.cheapest > 0 && row.gold <= kGoldPerCheapest * row.cheapest;
        within += in ? 1 : 0;
        if (!in && firstAbove < 0) firstAbove = row.minute;
    }
    Target gold{"gold stays within 3 times the cheapest price on sale for most of hours 1 to 5", {}, {}};
    // Takes a strict majority: 31 of 60 minutes pass, 30 do not. Doubling the count avoids the
    // rounding of an integer division.
    gold.met = Judge(minutes > 0, within * 2 > minutes);
    gold.figure = std::to_string(within) + " of " + std::to_string(minutes) + " minutes within, " +
                  std::to_string(minutes - within) + " above or with nothing on sale" +
                  (firstAbove >= 0 ? " (the first at " + Clock(firstAbove * 60.0) + ")" : "");
    out.push_back(gold);

    // Every level left brings something: a new price on show or its award.
    const auto& levels = r.Levels();
    std::string empty;
    int judgedLevels = 0;
    // Starts at 1 because the first stay is the level the run began at, which no level-up led to.
    for (size_t i = 1; i < levels.size(); ++i) {
        const LevelStay& stay = levels[i];
        bool offer = false;
        // The offer must have shown at this level and within 30 s of reaching it, so a price that
        // turns up late in the stay does not count as the level's gift.
        for (const Offer& o : r.Offers())
            offer = offer || (!o.fromStart && o.levelOffered == stay.level && o.offered >= stay.reached &&
                              o.offered - stay.reached <= 30.0);
        ++judgedLevels;
        // Reports the level that was left, not the one reached: going from 4 to 5 with no new
        // offer and a largest gain of 200 adds "4" to the list.
        if (!offer && stay.largestGain < kAwardAtLeast)
            empty += (empty.empty() ? "" : ", ") + std::to_string(levels[i - 1].level);
    }
    Target rows{"every level left gives something: a new thing on sale or its gold award", {}, {}};
    rows.met = Judge(judgedLevels > 0, empty.empty());
    rows.figure = std::to_string(judgedLevels) + " levels left" +
                  (empty.empty() ? "" : "; nothing from leaving level " + empty);
    out.push_back(rows);

    // Where the output is held back, ten minutes at a time through hour 3.
    std::string moves;
    std::set<Bottleneck> seen;
    Bottleneck previous = Bottleneck::Baskets;
    const auto& loads = r.Loads();
    const size_t perWindow = static_cast<size_t>(kBottleneckWindow / 60.0);
    // Loads are indexed by game minute from zero, not from the start of play, so the bound adds
    // the start to reach three hours of play.
    for (size_t first = 0; first < loads.size() && first * 60.0 < start + 3 * kHour; first += perWindow) {
        // The raw sums are added before judging, because Tightest divides by the total seconds and
        // so weighs each minute by the time it covers. Washers busy 300 s in five full minutes and
        // 255 s in the next five give 555 / 600 = 0.925, above the 0.9 a stage needs to count as
        // tight.
        MinuteLoad sum;
        for (size_t m = first; m < std::min(loads.size(), first + perWindow); ++m) {
            sum.washersBusy += loads[m].washersBusy;
            sum.portsBusy += loads[m].portsBusy;
            sum.cabinetBacklog += loads[m].cabinetBacklog;
            sum.seconds += loads[m].seconds;
        }
        const Bottleneck b = sum.Tightest();
        seen.insert(b);
        // Only changes are written. The test for an empty text makes the first window appear even
        // when it is Baskets, the value the previous one starts with.
        if (moves.empty() || b != previous)
            moves += (moves.empty() ? "" : ", ") + std::string(NameOf(b)) + " from " + Clock(first * 60.0);
        previous = b;
    }
    Target bottleneck{
        "the bottleneck moves between washing, disinfecting and the cabinet over the first 3 "
        "hours",
        {},
        {}};
    // All three stages must have been tightest in some window. Windows where the stations waited
    // for baskets show up in the figure but do not help to meet the target.
    bottleneck.met =
        Judge(played >= 3 * kHour, seen.count(Bottleneck::Washing) && seen.count(Bottleneck::Disinfecting) &&
                                       seen.count(Bottleneck::Cabinet));
    bottleneck.figure = moves.empty() ? "no play" : moves;
    out.push_back(bottleneck);

    // The A/B targets need a second run with a kind forbidden: scripts/balance --ab judges them.
    for (const char* kind : {"baskets", "washers", "machines", "drawers"})
        out.push_back({std::string("buying ") + kind +
                           " raises output: without them experience at 60 "
                           "minutes is at least 10 % lower",
                       Target::Met::Unknown, "an A/B comparison: scripts/balance --ab"});
    // A single run cannot settle this, so it stays Unknown and does not become a problem in
    // ProblemsOf.
    out.push_back({"repairing pays: without repairs level or gold at 3 hours is at least 10 % lower",
                   Target::Met::Unknown, "an A/B comparison: scripts/balance --ab"});
}

}  // namespace

// Builds the full list in the order the report prints it. The tutorial target is judged for
// whatever strategy played, while the idle, affordable, cabinet and last level targets here are
// Unknown unless the strategy is "diligent". Times in this part are compared as recorded, without
// taking off the start of play.
std::vector<Target> CheckTargets(const BotSession& s) {
    const Recorder& r = s.Record();
    const bool diligent = s.Config().strategy == "diligent";
    const double played = s.GameSeconds();
    std::vector<Target> out;
    using Met = Target::Met;

    Target tutorial;
    tutorial.name = "a player who follows the cards finishes the first tutorial within 3 minutes";
    const double done = r.TutorialFinished();
    // Not finished only counts against the player once the limit has passed; a shorter run leaves
    // the question open.
    tutorial.met = done >= 0.0 ? (done <= kTutorialLimit ? Met::Yes : Met::No)
                               : (played > kTutorialLimit ? Met::No : Met::Unknown);
    tutorial.figure = done >= 0.0 ? "finished at " + Clock(done) : "not finished";
    out.push_back(tutorial);

    Target idle;
    idle.name = "the diligent player never waits more than 30 s with nothing to do in its first hour";
    const IdleStretch longest = r.LongestIdle(kFirstHour);
    std::ostringstream idleText;
    idleText << std::fixed << std::setprecision(1) << "longest " << longest.seconds << " s, from "
             << Clock(longest.start);
    idle.figure = idleText.str();
    idle.met = !diligent ? Met::Unknown : longest.seconds <= kIdleLimit ? Met::Yes : Met::No;
    out.push_back(idle);

    Target affordable;
    affordable.name = "every purchase a level unlocks is affordable within 5 minutes of its unlock";
    int late = 0, counted = 0;
    std::string lateItems;
    for (const Offer& offer : r.Offers()) {
        if (offer.fromStart) continue;
        // For an offer not yet affordable, the time from its first showing to the end of play is
        // the least it has waited. Offered at 7000 s, it is skipped in a run of 7200 s (200 s so
        // far) but late in one of 7400 s (400 s).
        const double wait = (offer.affordable >= 0.0 ? offer.affordable : played) - offer.offered;
        if (offer.affordable < 0.0 && wait <= kAffordableLimit) continue;  // too young to judge
        ++counted;
        if (wait > kAffordableLimit) {
            ++late;
            lateItems += (lateItems.empty() ? "" : ", ") + offer.item + " waited " + Clock(wait);
        }
    }
    // With no offer old enough to judge the answer is Unknown, not a pass by default.
    affordable.met = !diligent || counted == 0 ? Met::Unknown : late == 0 ? Met::Yes : Met::No;
    affordable.figure = std::to_string(counted) + " purchases judged" + (late ? "; late: " + lateItems : "");
    out.push_back(affordable);

    Target cabinet;
    cabinet.name = "the cabinet opens within the first 30 minutes";
    const double opened = r.CabinetOpened();
    cabinet.met = !diligent       ? Met::Unknown
                  : opened >= 0.0 ? (opened <= kCabinetLimit ? Met::Yes : Met::No)
                                  : (played > kCabinetLimit ? Met::No : Met::Unknown);
    cabinet.figure = opened >= 0.0 ? "opened at " + Clock(opened) : "not opened";
    out.push_back(cabinet);

    Target last;
    last.name = "the last level takes at least 8 hours of diligent play";
    const double reached = LevelReached(r, r.LevelRows());
    // The row count is 0 until the recorder has seen the play scene, and the number of the last
    // level is taken from it.
    if (!diligent || r.LevelRows() == 0) {
        last.met = Met::Unknown;
    } else if (reached >= 0.0) {
        last.met = reached >= kLastLevelAtLeast ? Met::Yes : Met::No;
    } else {
        // Eight hours of play without reaching the last level already prove the target; with less,
        // it could still be reached too early.
        last.met = played >= kLastLevelAtLeast ? Met::Yes : Met::Unknown;
    }
    last.figure = reached >= 0.0 ? "level " + std::to_string(r.LevelRows()) + " reached at " + Clock(reached)
                                 : "level " + std::to_string(r.LevelRows()) + " not reached in " +
                                       Clock(played) + " (level " + std::to_string(r.Level()) + ")";
    out.push_back(last);

    AddEconomyTargets(s, out);
    return out;
}

// Only targets judged as not met become problems; Unknown ones are left out. They carry a time of
// -1, which makes WriteProblems omit the time and count.
std::vector<Problem> ProblemsOf(const std::vector<Target>& targets, const Problems& found) {
    std::vector<Problem> all;
    for (const Target& t : targets)
        if (t.met == Target::Met::No)
            all.push_back({kTargetNotMet, t.name, t.name + " (" + t.figure + ")", -1.0, 1});
    all.insert(all.end(), found.All().begin(), found.All().end());
    return all;
}

void WriteProblems(std::ostream& out, const std::vector<Problem>& problems) {
    if (problems.empty()) out << "None.\n";
    for (const Problem& p : problems) {
        out << "- " << p.kind << ": " << p.detail;
        if (p.firstTime >= 0.0)
            out << " (first at " << Clock(p.firstTime) << ", " << p.count
                << (p.count == 1 ? " time" : " times") << ")";
        out << "\n";
    }
}

// Returns true only if all four files were written. A failed file is named on the error stream and
// the others are still attempted.
bool WriteReport(const std::filesystem::path& folder, const BotSession& session, const RunFacts& facts) {
    std::error_code ec;
    // Taking the error code keeps this call from throwing when the folder cannot be made; the
    // files then fail to open and are reported one by one.
    std::filesystem::create_directories(folder, ec);
    auto write = [&](const char* name, auto&& fill) {
        // Binary mode keeps line ends as a single newline on every platform.
        std::ofstream out(folder / name, std::ios::binary);
        fill(out);
        // One test after filling is enough for a failed open as well, because a stream in a failed
        // state ignores what is written to it.
        if (!out) std::cerr << "scullery bot: cannot write " << (folder / name).string() << "\n";
        return static_cast<bool>(out);
    };
    const Recorder& r = session.Record();
    bool ok = write("timeline.csv", [&](std::ostream& out) { WriteTimeline(out, r); });
    // The write stands before "&& ok" on purpose: the other way round, the first failure would
    // skip the files after it.
    ok = write("purchases.csv", [&](std::ostream& out) { WritePurchases(out, r); }) && ok;
    ok = write("progress.gp", [&](std::ostream& out) { WriteGnuplot(out, session, facts); }) && ok;
    ok = write("report.md", [&](std::ostream& out) { WriteReportText(out, session, facts); }) && ok;
    return ok;
}

// Returns false both when gnuplot is not installed and when it fails. Looking for it first means
// that a machine without it gets no log file.
bool DrawChart(const std::filesystem::path& folder) {
    if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) return false;
    // gnuplot's warnings (a run with no purchase has nothing to mark) go beside the chart, not to the
    // console.
    const std::string command = "cd '" + folder.string() + "' && gnuplot progress.gp > gnuplot.log 2>&1";
    // The command changes into the folder first because the script names its tables and its
    // picture without a path.
    return std::system(command.c_str()) == 0;
}

}  // namespace scullery::bot
