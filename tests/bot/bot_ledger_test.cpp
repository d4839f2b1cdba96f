// The bot's bookkeeping of pieces, from one look at the game to the next: what counts as collected, lost
// or washed, and what is a piece the game lost; and which error lines are the game's own diagnostics.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bot/bot_ledger.h"
#include "bot/bot_recorder.h"

namespace {

using scullery::bot::Basket;
using scullery::bot::Ledger;
using scullery::bot::Observation;
using scullery::bot::Port;
using scullery::bot::Problems;

Port At(int index, const char* state, std::vector<int> group = {}, int dirtyId = 101) {
    Port p;
    p.path = "Port" + std::to_string(index);
    p.line = 1;
    p.index = index;
    p.state = state;
    p.dirtyId = state == std::string("free") ? 0 : dirtyId;
    p.group = std::move(group);
    return p;
}

Observation Look(std::vector<Port> ports, int disinPieces = 0, double time = 0.0) {
    Observation o;
    o.inPlay = true;
    o.time = time;
    o.ports = std::move(ports);
    if (disinPieces > 0) {
        Basket b;
        b.count = disinPieces;
        o.disin.push_back(b);
    }
    return o;
}

struct Step {
    const char* what;
    Observation before, after;
    long collected, lost, washed, disinfected;
    bool problem;
};

TEST(BotLedger, EveryPieceIsAccountedForBetweenTwoLooks) {
    const std::vector<Step> steps = {
        {"a finished piece collected", Look({At(0, "done")}), Look({At(0, "free")}), 1, 0, 0, 0, false},
        {"a broken piece left to its countdown", Look({At(0, "broken")}), Look({At(0, "free")}), 0, 1, 0, 0,
         false},
        {"a piece placed from the rail", Look({At(0, "free")}, 6), Look({At(0, "disinfecting")}, 5), 0, 0, 0,
         1, false},
        {"a load out of a dishwasher", Look({At(0, "free")}, 0), Look({At(0, "free")}, 6), 0, 0, 6, 0, false},
        // The port that broke stops its neighbour a frame late: one port may be done while the other is not.
        {"a two-port piece half a frame apart", Look({At(0, "done", {0, 1}), At(1, "disinfecting", {0, 1})}),
         Look({At(0, "free"), At(1, "free")}), 1, 0, 0, 0, false},
        {"a piece gone while disinfecting", Look({At(0, "disinfecting")}), Look({At(0, "free")}), 0, 0, 0, 0,
         true},
        {"pieces gone from the rail", Look({At(0, "free")}, 6), Look({At(0, "free")}, 4), 0, 0, 0, 0, true},
        {"a piece replaced by another kind", Look({At(0, "disinfecting", {}, 101)}),
         Look({At(0, "disinfecting", {}, 106)}, 0), 0, 0, 1, 1, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Problems problems;
        Ledger ledger(problems);
        ledger.Observe(s.before);
        ledger.Observe(s.after);
        EXPECT_EQ(ledger.Totals().collected, s.collected);
        EXPECT_EQ(ledger.Totals().lost, s.lost);
        EXPECT_EQ(ledger.Totals().washed, s.washed);
        EXPECT_EQ(ledger.Totals().disinfected, s.disinfected);
        EXPECT_EQ(!problems.Empty(), s.problem);
    }
}

TEST(BotLedger, TheCabinetGetsEveryCollectedPieceAndThePresentOfItsOpening) {
    Problems problems;
    Ledger ledger(problems);
    Observation closed = Look({At(0, "done"), At(1, "done")});
    ledger.Observe(closed);
    // Opening the cabinet brings 36 plates; the pieces collected at the same moment may miss it.
    Observation opened = Look({At(0, "free"), At(1, "done")});
    opened.cabinetUnlocked = true;
    Basket plates;
    plates.count = 36;
    opened.cabinet.push_back(plates);
    ledger.Observe(opened);
    EXPECT_TRUE(problems.Empty());

    Observation next = Look({At(0, "free"), At(1, "free")});
    next.cabinetUnlocked = true;
    next.cabinet = opened.cabinet;
    ledger.Observe(next);
    ASSERT_FALSE(problems.Empty()) << "a piece collected with the cabinet open must reach it";
    EXPECT_EQ(problems.All().front().subject, "the cabinet");
    EXPECT_EQ(ledger.Totals().collected, 2);
}

TEST(BotLedger, ABrokenPieceThatLeavesGoesWhereTheCabinetSays) {
    // A port armed late breaks just before the piece is done: the slide that repairs it moves on a frame
    // later and collects it, which only the cabinet shows; or nobody comes and the countdown ends it.
    for (const bool collected : {true, false}) {
        SCOPED_TRACE(collected ? "repaired and collected" : "lost to the countdown");
        Problems problems;
        Ledger ledger(problems);
        Observation before = Look({At(0, "broken", {0, 1}), At(1, "broken", {0, 1})});
        before.cabinetUnlocked = true;
        ledger.Observe(before);
        Observation after = Look({At(0, "free"), At(1, "free")});
        after.cabinetUnlocked = true;
        if (collected) {
            Basket one;
            one.count = 1;
            after.cabinet.push_back(one);
        }
        ledger.Observe(after);
        EXPECT_TRUE(problems.Empty());
        EXPECT_EQ(ledger.Totals().collected, collected ? 1 : 0);
        EXPECT_EQ(ledger.Totals().experience, collected ? 2 : 0);
        EXPECT_EQ(ledger.Totals().lost, collected ? 0 : 1);
    }
}

TEST(BotErrorLines, OnlyTheGamesOwnDiagnosticsAreExpected) {
    using scullery::bot::Recorder;
    for (const char* line :
         {"按下篮子", "抬起篮子", "未解锁", "点击篮子 => 篓子", "洗衣机故障", "解锁消毒机", "开放消毒柜2"})
        EXPECT_TRUE(Recorder::Expected(line)) << line;
    for (const char* line :
         {"No pool template MoneyIcon", "2", "点击篮子", "LevelData: no row for level 31", ""})
        EXPECT_FALSE(Recorder::Expected(line)) << line;
}

// A collected piece logs its ware type, "0" or "1", as an error line: that is the game's diagnostic only
// when a piece was collected, one line per piece.
TEST(BotErrorLines, AWareTypeLineIsExpectedOnlyWithACollection) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool collected;
        bool problem;
    };
    const std::vector<Case> cases = {
        {"one piece collected, one line", {"1"}, true, false},
        {"a line and nothing collected", {"0"}, false, true},
        {"two lines for one piece", {"0", "1"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Problems problems;
        scullery::bot::Recorder recorder(problems);
        recorder.Observe(Look({At(0, "done")}, 0, 1.0));
        for (const std::string& line : c.lines)
            recorder.ErrorLine(line, 2.0);
        recorder.Observe(Look({At(0, c.collected ? "free" : "done")}, 0, 2.0));
        EXPECT_EQ(!problems.Empty(), c.problem);
    }
}

// After the first tutorial, a wash rail with nothing a dishwasher takes is a player kept waiting: every
// stretch over 30 s is a problem, and the first ten minutes' share of a filled rail is measured.
TEST(BotRails, EveryLongStretchOfAnEmptyWashRailIsAProblem) {
    scullery::bot::Washer washer;
    washer.active = true;
    washer.state = "idle";
    auto look = [&](double time, bool basket) {
        Observation o = Look({}, 0, time);
        o.guideFinished = true;
        o.washers = {washer};
        if (basket) {
            Basket b;
            b.count = 6;
            o.wash.push_back(b);
        }
        return o;
    };
    Problems problems;
    scullery::bot::Recorder recorder(problems);
    // Filled for 100 s, empty for 20 s (a pause), filled, empty for 40 s, filled, empty 35 s more.
    const std::vector<std::pair<double, bool>> looks = {{0.0, true},    {100.0, false}, {120.0, true},
                                                        {200.0, false}, {240.0, true},  {300.0, false},
                                                        {335.0, true}};
    for (const auto& [time, basket] : looks)
        recorder.Observe(look(time, basket));
    ASSERT_EQ(problems.All().size(), 1u);
    EXPECT_EQ(problems.All()[0].kind, "empty rail");
    EXPECT_EQ(problems.All()[0].count, 2) << "the 40 s and the 35 s stretch";
    EXPECT_DOUBLE_EQ(problems.All()[0].firstTime, 200.0);
    EXPECT_NEAR(recorder.WashRailFilledShare(), (100.0 + 80.0 + 60.0) / 335.0, 1e-9);
}

}  // namespace
