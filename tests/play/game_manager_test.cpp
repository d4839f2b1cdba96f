// The game driver: the opening layout, the basket-arrival timer, level-ups and the breakdown timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/analytics.h"
#include "platform/engine.h"
#include "play/basket_item.h"
#include "play/play_fixture.h"
#include "state/game_data.h"
#include "stations/dishwasher_item.h"
#include "stations/sterilizer_item.h"
#include "support/game_harness.h"
#include "tables/basket_data.h"
#include "tables/basket_data_item.h"
#include "tables/washer_item.h"

namespace play_test {
namespace {

// The helpers read the rail and the stations directly instead of the play state's own counters, so
// tests can compare the two. A fatal assertion inside a helper leaves only that helper, and the
// calling test goes on.
class GameManagerTest : public PlayFixture {
protected:
    // Hands the first wash basket to nobody, as a dishwasher would take it, and lets arrivals run again.
    void TakeFirstBasket() {
        // The selection has to come first: SetBasketToDisin gives out a basket through its
        // reference argument and is not told which one. Taking it off the rail makes the room that
        // an arrival needs.
        Items().SelectFirstWashBasket();
        engine::Ref<BasketItem> taken;
        Items().SetBasketToDisin(taken);
        ASSERT_TRUE(taken);
        Items().ResumeArrivals();
    }
    // Seconds until the wash rail grows, or -1 after `limit` seconds.
    float SecondsUntilArrival(float limit) {
        // Growth is measured against the size at the call, so the caller must have made room
        // beforehand. On a full rail the loop runs out and returns -1.
        const size_t before = Items().WashBasket().size();
        // Time is counted in whole frames of 1/60 s: a limit of 30 allows 1800 frames, and an
        // arrival in the first frame reports 1/60 rather than 0.
        for (int frame = 1; frame <= static_cast<int>(limit * 60.0f); ++frame) {
            Driver().Frames(1);
            if (Items().WashBasket().size() > before) return static_cast<float>(frame) / 60.0f;
        }
        return -1.0f;
    }
    // Counts the ports whose own flag is set, skipping null entries. A flag set by hand counts
    // here even when BrokenCount does not know of it.
    int ArmedPorts() {
        int armed = 0;
        for (const auto& port : Items().UnlockSterilizer())
            if (port && port->broke) ++armed;
        return armed;
    }
    int BrokenWashers() {
        int broken = 0;
        for (const auto& washer : Items().WasherItems())
            if (washer && washer->OnMalfunction) ++broken;
        return broken;
    }
};

TEST_F(GameManagerTest, OpeningLayoutPutsTwoBasketsOnTheWashRailAndHighlightsTheFirst) {
    BootPlay();
    ASSERT_EQ(Items().WashBasket().size(), 2u);
    EXPECT_EQ(Items().BasketItems().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        BasketItem* basket = Items().WashBasket()[i].Get();
        ASSERT_NE(basket, nullptr);
        EXPECT_EQ(basket->GetTransform()->Parent(), Game().m_WashBasketParent->GetTransform());
        EXPECT_FLOAT_EQ(basket->GetTransform()->LocalPosition().x, 1.25f * static_cast<float>(i));
        // Turning the x axis and reading its z tells the direction of the turn as well as its
        // size: +90 degrees about y gives z = -1, while -90 would give +1.
        const glm::vec3 side = basket->GetTransform()->LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        EXPECT_NEAR(side.z, -1.0f, 1e-4f) << "turned 90 degrees about the vertical axis";
        EXPECT_EQ(basket->m_basketData, BasketData::Instance().AppearBasket[i]);
        EXPECT_FALSE(basket->m_Islock);
        EXPECT_EQ(basket->m_OnSelect, i == 0);
    }
    // The layout gives only the look; the selection comes with the first switch to the wash view (the main
    // window makes it when it opens), and it is the same basket.
    if (Items().m_WashSelectBasket()) {
        EXPECT_EQ(Items().m_WashSelectBasket(), Items().WashBasket().front());
    }
    // Holds in both states: either the wash view, number 1, is showing and a basket is selected,
    // or neither is true.
    EXPECT_EQ(Items().InterfaceNum() == 1, static_cast<bool>(Items().m_WashSelectBasket()));
    // Other errors in the log are tolerated; only lines that mention GenerateObject fail the test.
    for (const std::string& line : Engine().LogLines().Errors())
        EXPECT_EQ(line.find("GenerateObject"), std::string::npos) << line;
}

TEST_F(GameManagerTest, FirstUpdateReportsThePlayCountBeforeRaisingIt) {
    BootPlay();
    const auto& sent = Engine().GetAnalytics().Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().type, "StartGame");
    EXPECT_EQ(sent.front().name, "1");
    // The event carried "1" while the stored count already reads 2, which shows that the report
    // precedes the increment. The next boot is a restart on the same data, so it reports "2".
    EXPECT_EQ(GameData::PlayCount(), 2);
    BootPlay();
    EXPECT_EQ(Engine().GetAnalytics().Sent().front().name, "2");
}

TEST_F(GameManagerTest, ArrivalIntervalFollowsWashersAndBoughtBaskets) {
    struct Case {
        int washers, baskets;
        float seconds;
    };
    // Washers and baskets rise together in these cases, so they pin three combinations and not the
    // separate effect of either number.
    for (const Case& c : {Case{1, 1, 23.0f}, Case{2, 2, 14.0f}, Case{3, 3, 11.0f}}) {
        SCOPED_TRACE(std::to_string(c.washers) + " washers, " + std::to_string(c.baskets) + " baskets");
        NewInstall();
        BootPlay({{"UnlockWasherNum", "int", std::to_string(c.washers)},
                  {"UnlockBasketNum", "int", std::to_string(c.baskets)}});
        // Without this the rail stays full, the timer does not count and the wait would end at -1.
        TakeFirstBasket();
        const float waited = SecondsUntilArrival(30.0f);
        // The tolerance is two frames, about 0.033 s, because an arrival can only be seen at a
        // frame boundary.
        EXPECT_NEAR(waited, c.seconds, 2.0f / 60.0f);
        // The helper returns in the very frame of the arrival, so this reads the timer just after
        // its reset, before it has counted again.
        EXPECT_FLOAT_EQ(Items().time(), 0.0f);
    }
}

TEST_F(GameManagerTest, ArrivalWaitsWhileTheRailIsFullAndKeepsCountingWhileHandOverPauses) {
    BootPlay();
    // A minute is well beyond the longest interval tested above, 23 s, so an arrival that ignored
    // the full rail would have shown by now.
    Run(60.0f);
    EXPECT_EQ(Items().WashBasket().size(), 2u);
    EXPECT_FLOAT_EQ(Items().time(), 0.0f) << "a full rail does not count";

    TakeFirstBasket();
    Items().PauseArrivals();
    Run(30.0f);
    EXPECT_EQ(Items().WashBasket().size(), 1u);
    // The pause holds back the arrival and not the clock, which therefore runs past the interval.
    // That is why a single frame after ResumeArrivals is enough to bring the basket.
    EXPECT_NEAR(Items().time(), 30.0f, 0.05f);
    Items().ResumeArrivals();
    Driver().Frames(1);
    ASSERT_EQ(Items().WashBasket().size(), 2u);
    // A timer arrival is unlocked, queues before any locked basket and comes in from behind the rail.
    BasketItem* arrived = Items().WashBasket()[1].Get();
    EXPECT_FALSE(arrived->m_Islock);
    // Baskets from the opening layout point to a table row; one sent by the timer has none, so
    // code that reads m_basketData must allow for null.
    EXPECT_EQ(arrived->m_basketData, nullptr);
    EXPECT_LT(arrived->GetTransform()->LocalPosition().z, 0.0f);
    Run(0.6f);
    EXPECT_NEAR(arrived->GetTransform()->LocalPosition().z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(arrived->GetTransform()->LocalPosition().x, 1.25f);
}

TEST_F(GameManagerTest, LevelUpRunsTheEventOfTheLevelJustLeft) {
    struct Case {
        int level;  // the level left
        int experience;
    };
    // The second number is the progress that completes the level. Each case boots two short of it,
    // so the first LevelUp call must change nothing but the progress. For level 1 the progress
    // goes 4, 5, then 6, and the level turns to 2.
    for (const Case& c : {Case{1, 6}, Case{2, 10}, Case{3, 16}, Case{5, 38}, Case{11, 460}}) {
        SCOPED_TRACE("leaving level " + std::to_string(c.level));
        NewInstall();
        BootPlay({{"GameLevel", "int", std::to_string(c.level)},
                  {"LevelProgress", "float", std::to_string(c.experience - 2)}});
        // Gold is read before the calls so that an award shows as a difference, whatever amount
        // the install starts with.
        const int gold = GameData::GoldNum();
        Game().LevelUp();
        EXPECT_EQ(GameData::GameLevel(), c.level) << "one point short";
        Game().LevelUp();
        EXPECT_EQ(GameData::GameLevel(), c.level + 1);
        EXPECT_FLOAT_EQ(GameData::LevelProgress(), 0.0f);
        const auto& sent = Engine().GetAnalytics().Sent();
        EXPECT_EQ(sent.back().type, "LevelUP");
        EXPECT_EQ(sent.back().name, std::to_string(c.level + 1));

        switch (c.level) {
            case 1:  // gold
                EXPECT_EQ(GameData::GoldNum(), gold + 1000);
                break;
            case 2: {  // one more basket at the end of the rail, for sale
                ASSERT_EQ(Items().WashBasket().size(), 3u);
                EXPECT_EQ(GameData::BasketNum(), 3);
                BasketItem* added = Items().WashBasket()[2].Get();
                // Places on the rail are 1.25 apart, so the third one lies at 2 x 1.25 = 2.5.
                EXPECT_FLOAT_EQ(added->GetTransform()->LocalPosition().x, 2.5f);
                ASSERT_NE(added->m_basketData, nullptr);
                EXPECT_EQ(added->m_basketData->BasketNum, 3);
                EXPECT_TRUE(added->m_Islock);
                EXPECT_TRUE(added->m_basketData->isAppear());
                break;
            }
            case 3:  // a third dishwasher place
                EXPECT_EQ(GameData::WasherNum(), 3);
                EXPECT_TRUE(Items().WasherItems()[2]->GetGameObject()->ActiveSelf());
                EXPECT_EQ(Game().m_WasherParent->GetTransform()->LocalScale(),
                          GameData::GetWashersPos().first);
                break;
            case 5:  // the cabinet opens with 36 pieces of the first kind, six to a basket
                EXPECT_TRUE(GameData::UnlockCabinet());
                EXPECT_EQ(Items().CabinetBasket().size(), 6u);
                for (const auto& b : Items().CabinetBasket())
                    EXPECT_EQ(b->m_TablewareNum, 6);
                break;
            // Only level 11 of the listed cases lands here: its level-up gives no gold and adds no
            // basket.
            default:
                EXPECT_EQ(GameData::GoldNum(), gold);
                EXPECT_EQ(Items().WashBasket().size(), 2u);
                break;
        }
    }
}

TEST_F(GameManagerTest, UnlockEventReleasesTheFirstMatchingBasketOntoTheRail) {
    BootPlay();
    BasketData& baskets = BasketData::Instance();
    baskets.UnlockEvent(Items(), 77);
    EXPECT_EQ(Items().WashBasket().size(), 2u) << "no row carries that id";
    EXPECT_EQ(GameData::BasketNum(), 2);

    // The shipped table releases every basket by level; borrow a hidden row as a conditional one.
    ASSERT_FALSE(baskets.HideBasket.empty());
    // The row is moved between the lists, not copied, and goes to the front, so it is the first
    // match for its own UnlockType.
    const BasketDataItem* row = baskets.HideBasket.front();
    baskets.HideBasket.erase(baskets.HideBasket.begin());
    baskets.ConditionalRelease.insert(baskets.ConditionalRelease.begin(), row);
    baskets.UnlockEvent(Items(), row->UnlockType);
    ASSERT_EQ(Items().WashBasket().size(), 3u);
    BasketItem* added = Items().WashBasket().back().Get();
    EXPECT_EQ(added->m_basketData, row);
    EXPECT_FLOAT_EQ(added->GetTransform()->LocalPosition().x, 2.5f);
    EXPECT_EQ(GameData::BasketNum(), 3);
    EXPECT_TRUE(row->isAppear());
    EXPECT_EQ(baskets.AppearBasket.back(), row);
    // Once released, the row is gone from the conditional list and stands last among the appearing
    // ones, so a repeated event with the same id cannot find it there again.
    EXPECT_TRUE(std::find(baskets.ConditionalRelease.begin(), baskets.ConditionalRelease.end(), row) ==
                baskets.ConditionalRelease.end());
}

TEST_F(GameManagerTest, LevelUpPastTheLastLevelOnlyAccumulates) {
    BootPlay({{"GameLevel", "int", "31"}, {"LevelProgress", "float", "500"}});  // past the last row
    Game().LevelUp();
    EXPECT_EQ(GameData::GameLevel(), 31);
    EXPECT_FLOAT_EQ(GameData::LevelProgress(), 501.0f);
}

TEST_F(GameManagerTest, SterilizersBreakFromLevelThreeAtMostTwoAtATime) {
    BootPlay({{"GameLevel", "int", "2"}});
    ASSERT_FALSE(Items().UnlockSterilizer().empty());
    // A minute is three times the breakdown interval seen at level 3. The clock still at zero
    // shows that it does not run at level 2, rather than running without effect.
    Run(60.0f);
    EXPECT_EQ(ArmedPorts(), 0);
    EXPECT_FLOAT_EQ(Items().accidentTime(), 0.0f);

    NewInstall();
    BootPlay({{"GameLevel", "int", "3"}});
    // The two runs bracket the interval: nothing at 19.9 s, one armed port at 20.1 s. The second
    // follows after 20 s more.
    Run(19.9f);
    EXPECT_EQ(ArmedPorts(), 0);
    Run(0.2f);
    EXPECT_EQ(ArmedPorts(), 1);
    EXPECT_EQ(Items().BrokenCount(), 1);
    Run(20.0f);
    EXPECT_EQ(ArmedPorts(), 2);
    Run(60.0f);
    EXPECT_EQ(ArmedPorts(), 2) << "no third breakdown while two are armed";
    EXPECT_EQ(Items().BrokenCount(), 2);
    EXPECT_EQ(BrokenWashers(), 0) << "dishwashers hold out until level 4";
}

TEST_F(GameManagerTest, DishwashersBreakFromLevelFourOneAtATime) {
    BootPlay({{"GameLevel", "int", "4"}});
    // Brackets the 120 s interval of the dishwashers. Sterilizers may break meanwhile at this
    // level, but BrokenWashers does not count them.
    Run(119.9f);
    EXPECT_EQ(BrokenWashers(), 0);
    Run(0.2f);
    EXPECT_EQ(BrokenWashers(), 1);
    EXPECT_FALSE(Items().NoMalfunction());
    EXPECT_TRUE(Engine().LogLines().ContainsError("洗衣机故障"));
    for (const auto& washer : Items().WasherItems()) {
        // The draw must pick only dishwashers the player owns; a locked one never may break.
        if (washer->OnMalfunction) {
            EXPECT_TRUE(washer->m_ItemData->isUnlock());
        }
    }
    // Two further intervals pass, enough for a second breakdown if the timer did not wait.
    Run(240.0f);
    EXPECT_EQ(BrokenWashers(), 1) << "the timer waits for the repair";
}

TEST_F(GameManagerTest, BreakdownDrawsWithoutAnEligibleTargetDoNothing) {
    BootPlay({{"GameLevel", "int", "4"}});
    // Every target already down: ports armed (with a clock a new breakdown would restart), washers broken
    // without their breakdown shown (a new one would show it and set its price).
    constexpr float kArmedFor = 7.0f;
    for (const auto& port : Items().UnlockSterilizer()) {
        port->broke = true;
        port->brokeTime = kArmedFor;
    }
    // Setting the flags by hand goes around the draw, so the play state's own counters stay at
    // zero; the last checks of this test rely on that.
    for (const auto& washer : Items().WasherItems())
        washer->OnMalfunction = true;
    const auto untouched = [&] {
        for (const auto& port : Items().UnlockSterilizer())
            EXPECT_FLOAT_EQ(port->brokeTime, kArmedFor) << port->GetGameObject()->Path();
        for (const auto& washer : Items().WasherItems()) {
            EXPECT_EQ(washer->MaintainNum, 0) << washer->GetGameObject()->Path();
            // A washer without a breakdown effect passes, since a null BrokenEffect counts as not
            // shown.
            EXPECT_FALSE(washer->BrokenEffect && washer->BrokenEffect->ActiveSelf())
                << washer->GetGameObject()->Path();
        }
    };
    // With either list empty the loops in the lambda would check nothing and pass, so both must
    // hold something.
    ASSERT_FALSE(Items().UnlockSterilizer().empty());
    ASSERT_FALSE(Items().WasherItems().empty());

    EXPECT_FALSE(Items().SetMalfunction());
    EXPECT_FALSE(Items().SetDisinMalfunction());
    untouched();

    // Both timers fire, several times over: a draw that finds nothing counts nothing either, so the timers
    // stay free to break a station that comes back into play.
    Run(250.0f);
    // The 250 s cover twelve sterilizer intervals of 20 s and two dishwasher intervals of 120 s.
    untouched();
    // True although every washer is flagged, because no breakdown was drawn; a counted one would
    // have turned it false.
    EXPECT_TRUE(Items().NoMalfunction());
    EXPECT_EQ(Items().BrokenCount(), 0);
    EXPECT_EQ(Items().OnBrokenNum(), 0);
    EXPECT_FALSE(Engine().LogLines().ContainsError("洗衣机故障"));
}

}  // namespace
}  // namespace play_test
