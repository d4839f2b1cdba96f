/*
 * Drives the six ports of a disinfection line with taps and slides and checks what each gesture
 * leaves behind: port state, pieces left in the basket, saved totals and gold. A piece goes from a
 * basket to one port or a run of neighbouring ports, disinfects for disinTime seconds, and is then
 * collected for a reward or, when a broken port is not repaired, lost. Each test boots the scene
 * before it touches a port.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine.h"
#include "play/station_services.h"
#include "state/game_data.h"
#include "stations/stations_fixture.h"
#include "support/game_harness.h"
#include "tables/tableware_data.h"

namespace stations_test {
namespace {

class SterilizerTest : public StationsFixture {
protected:
    // Returns the whole set of ports in use, so one comparison also catches a port that filled
    // when it should have stayed empty.
    std::set<int> BusyPorts() {
        std::set<int> busy;
        for (int i = 0; i < 6; ++i)
            if (Port(i).m_OnUse) busy.insert(i);
        return busy;
    }
};

TEST_F(SterilizerTest, APressFillsOnePortAndASlideFillsEveryFreePortPassed) {
    BootStations();
    BasketItem* basket = AddDisinBasket(101);  // six plates
    ASSERT_EQ(Items().m_DisinSelectBasket(), basket);

    const int pulses = Haptics();
    ASSERT_TRUE(Driver().Tap(PortPath(0))) << Driver().LastError();
    EXPECT_TRUE(Port(0).m_OnUse);
    EXPECT_TRUE(Port(0).dishItem) << "the piece's dish lands on the port";
    EXPECT_TRUE(Port(0).SmokeObj->ActiveSelf());
    EXPECT_FLOAT_EQ(Port(0).disinTime, 6.0f / 3.0f) << "the first pieces disinfect three times faster";
    EXPECT_EQ(basket->m_TablewareNum, 5);
    EXPECT_EQ(GameData::DisinNum(), 1);
    EXPECT_EQ(Haptics(), pulses + 1);
    EXPECT_EQ(Items().DisinType(), 0) << "the gesture ends with the release";

    // Sliding from port 0 (busy) over 1 and 2: the filling gesture takes both; locked ports of machine 2
    // take nothing. They take no presses at all, so the driver's slide would refuse one: the finger moves
    // over the points itself.
    glm::vec2 points[3];
    // The points lie on ports 1, 2 and 3; port 3 is the first one of the locked second machine.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Driver().ScreenPointOf(PortPath(i + 1), points[i]));
    ASSERT_TRUE(Driver().DownAt(points[0]));
    ASSERT_TRUE(Driver().MoveAt(points[1]));
    ASSERT_TRUE(Driver().MoveAt(points[2]));
    ASSERT_TRUE(Driver().Up());
    EXPECT_EQ(BusyPorts(), (std::set<int>{0, 1, 2}));
    // Five pieces were left after the tap and the slide places two, so three remain while DisinNum
    // goes from 1 to 3.
    EXPECT_EQ(basket->m_TablewareNum, 3);
    EXPECT_EQ(GameData::DisinNum(), 3);
}

TEST_F(SterilizerTest, TheSeventhPieceUsesTheMachinesSpeedFactor) {
    // Six pieces already counted make the next one the seventh, whose divisor is 1 instead of 3: 6
    // s rather than 2 s.
    BootStations({{"DisinNum", "int", "6"}});
    PlaceOn(0, 101);
    EXPECT_FLOAT_EQ(Port(0).disinTime, 6.0f / 1.0f);
    // The two runs stop 6.4 s and 6.6 s after placing, so the piece has to finish between them,
    // about half a second beyond its 6 s.
    Run(0.5f + 6.0f - 0.1f);
    EXPECT_FALSE(Port(0).m_AfterUse);
    Run(0.2f);
    EXPECT_TRUE(Port(0).m_AfterUse);
    EXPECT_FALSE(Port(0).SmokeObj->ActiveSelf());
}

// One starting layout of the line, the port tapped with a two-port basin in hand, and the run of
// ports the basin should take.
struct RunCase {
    const char* what;
    std::vector<int> busyFirst;  // ports given a one-port plate beforehand
    bool secondMachineOpen;
    int touched;
    std::set<int> expected;  // ports of the basin; empty: refused
    // The lowest port of the run, where the dish must appear, even when another port was touched.
    // The -1 of a refused case is never read.
    int landing;
};

TEST_F(SterilizerTest, MultiPortPiecesTakeARunOfNeighbouringFreePorts) {
    const RunCase cases[] = {
        {"grows upwards first", {}, false, 1, {1, 2}, 1},
        {"upper neighbour busy: grows downwards", {2}, false, 1, {0, 1}, 0},
        {"both neighbours busy: refused", {0, 2}, false, 1, {}, -1},
        {"a locked machine ends the run", {}, false, 2, {1, 2}, 1},
        {"straddles the two machines of the line", {}, true, 2, {2, 3}, 2},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Pref> prefs;
        if (c.secondMachineOpen) prefs.push_back({"612_unlockBool", "string", "True"});
        BootStations(prefs);
        for (int p : c.busyFirst)
            PlaceOn(p, 101);
        // Taken before the tap so that the plates placed beforehand drop out of the result: with
        // port 2 busy, {2} becomes {0, 1, 2} and taken is {0, 1}.
        std::set<int> before = BusyPorts();
        BasketItem* basin = AddDisinBasket(107);  // DisinType 2
        ASSERT_TRUE(Driver().Tap(PortPath(c.touched)));
        std::set<int> taken;
        for (int p : BusyPorts())
            if (!before.count(p)) taken.insert(p);
        EXPECT_EQ(taken, c.expected);
        if (c.expected.empty()) {
            EXPECT_EQ(basin->m_TablewareNum, 4) << "the basket keeps the piece";
            // A refused piece has no landing port, and the checks below would index port -1.
            continue;
        }
        EXPECT_EQ(basin->m_TablewareNum, 3);
        EXPECT_TRUE(Port(c.landing).dishItem);
        // Every port of the run must know the full group of two, since a later tap on either one
        // has to collect the whole piece.
        for (int p : c.expected)
            EXPECT_EQ(Port(p).Group().size(), 2u);
    }
}

TEST_F(SterilizerTest, CollectingPaysTheRewardAndOneExperiencePerPort) {
    BootStations({{"GoldNum", "int", "100"}});
    PlaceOn(0, 101);                       // RewardNum 10
    // Port 2 is still free here, so the basin grows upwards from port 1 and its dish lands there.
    PlaceOn(1, 107, TablewareType::Gold);  // basin on ports 1 and 2: 3 x 30
    RunUntilDone(1);
    RunUntilDone(0);
    ASSERT_TRUE(Port(0).m_AfterUse && Port(1).m_AfterUse && Port(2).m_AfterUse);

    ASSERT_TRUE(Driver().Tap(PortPath(0)));
    EXPECT_EQ(GameData::GoldNum(), 110);
    EXPECT_FLOAT_EQ(GameData::LevelProgress(), 1.0f);
    EXPECT_FALSE(Port(0).m_OnUse);
    EXPECT_FALSE(Port(0).dishItem) << "the dish went back to the pool";

    // The dish lies on port 1, so this tap goes to the other half of the group. It adds 90 gold
    // and two experience, one for each port: 110 becomes 200 and 1 becomes 3.
    ASSERT_TRUE(Driver().Tap(PortPath(2)));  // any port of the group collects the whole piece
    EXPECT_EQ(GameData::GoldNum(), 110 + 90);
    EXPECT_FLOAT_EQ(GameData::LevelProgress(), 3.0f);
    EXPECT_TRUE(BusyPorts().empty());
    EXPECT_TRUE(Port(1).Group().empty()) << "the group is dissolved";
}

TEST_F(SterilizerTest, ASlideCollectsFinishedPortsAndPassesOverEmptyOnes) {
    BootStations();
    PlaceOn(0, 101);
    PlaceOn(2, 101);
    RunUntilDone(2);
    AddDisinBasket(101);  // pieces waiting: a collecting gesture must still not fill port 1
    // The slide starts on a finished port, which makes the gesture a collecting one. Port 1 is
    // empty and a full basket is selected, so an empty BusyPorts afterwards shows that nothing was
    // placed on the way.
    ASSERT_TRUE(Driver().Slide({PortPath(0), PortPath(1), PortPath(2)}));
    EXPECT_TRUE(BusyPorts().empty());
    // Two plates at 10 gold each, starting from none.
    EXPECT_EQ(GameData::GoldNum(), 20);
    EXPECT_TRUE(Items().CabinetBasket().empty()) << "with the cabinet locked collected pieces go nowhere";
}

TEST_F(SterilizerTest, ABrokenPortIsRepairedByATouchOrLosesItsPiece) {
    for (bool repair : {true, false}) {
        SCOPED_TRACE(repair ? "repaired" : "lost");
        BootStations({{"GameLevel", "int", "3"}, {"GoldNum", "int", "50"}});
        // The port is armed before the piece is placed, so the break falls within this piece's two
        // seconds.
        Items().ArmPort(Port(0));  // as the driver arms a port
        PlaceOn(0, 101);           // 2 s of disinfection: breaks after 1 s
        Run(1.1f);
        ASSERT_TRUE(Port(0).OnBroke);
        EXPECT_TRUE(Port(0).BrokenObj->ActiveSelf());
        EXPECT_FALSE(Port(0).SmokeObj->ActiveSelf());
        EXPECT_EQ(Items().OnBrokenNum(), 1);
        // Sampled while the port is already broken; the value must be the same three seconds
        // later.
        const float progress = Port(0).m_UseTime;
        Run(3.0f);
        // Roughly three seconds into the break the label shows 7, which fits a countdown of ten
        // seconds.
        EXPECT_EQ(stations::GetLabel(Port(0).BrokenObj.Get()), "7");
        EXPECT_FLOAT_EQ(Port(0).m_UseTime, progress) << "progress is frozen while broken";

        if (repair) {
            // The touch on a broken port repairs it and leaves the piece in place, so disinfection
            // can resume and finish below.
            ASSERT_TRUE(Driver().Tap(PortPath(0)));
            EXPECT_FALSE(Port(0).OnBroke);
            EXPECT_TRUE(Port(0).SmokeObj->ActiveSelf());
            EXPECT_EQ(Items().BrokenCount(), 0);
            EXPECT_EQ(Items().OnBrokenNum(), 0);
            RunUntilDone(0);
            EXPECT_TRUE(Port(0).m_AfterUse);
            EXPECT_EQ(GameData::GoldNum(), 50) << "a repair is free";
        } else {
            // Runs out the seven seconds left on the label, with 0.1 s to spare so the check does
            // not sit on the exact frame.
            Run(7.1f);
            EXPECT_FALSE(Port(0).m_OnUse);
            EXPECT_FALSE(Port(0).dishItem);
            EXPECT_FALSE(Port(0).BrokenObj->ActiveSelf());
            EXPECT_EQ(Items().BrokenCount(), 0);
            EXPECT_EQ(Items().OnBrokenNum(), 0);
            EXPECT_EQ(GameData::GoldNum(), 50);
            EXPECT_FLOAT_EQ(GameData::LevelProgress(), 0.0f) << "a lost piece gives nothing";
        }
    }
}

}  // namespace
}  // namespace stations_test
