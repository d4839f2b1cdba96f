/*
 * Takes loads through the washers: select a basket on the wash rail, tap a washer to start, step
 * frames until m_AfterUse, then tap again to move the basket to the disinfection rail. That same
 * tap tries to pay for a repair when the washer shows a breakdown, so the outcome depends on the
 * washer's state. Times are counted in frames at 60 per second. Further tests cover which loads a
 * washer accepts, which places are shown and how prices are shortened.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "play/pile_item.h"
#include "play/station_services.h"
#include "state/game_data.h"
#include "stations/stations_fixture.h"
#include "support/game_harness.h"
#include "tables/tableware_data.h"
#include "tables/tableware_item.h"

namespace stations_test {
namespace {

class DishwasherTest : public StationsFixture {
protected:
    // Selects wash basket i of the rail by a tap (the first one only shows the look until the view opens).
    BasketItem& SelectWashBasket(int i) {
        BasketItem& basket = *Items().WashBasket().at(i);
        if (basket.m_OnSelect) {
            // The opening highlight is only a look: tap another basket and back to make it the selection.
            BasketItem& other = *Items().WashBasket().at(i == 0 ? 1 : 0);
            // The detour needs a second basket on the rail: index 1 stands in for basket 0, and
            // index 0 for any other.
            EXPECT_TRUE(Driver().Tap(BasketPath(other)));
        }
        EXPECT_TRUE(Driver().Tap(BasketPath(basket))) << Driver().LastError();
        EXPECT_EQ(Items().m_WashSelectBasket(), &basket);
        return basket;
    }

    // Frames from a tap on the washer until the door opens on the clean load.
    int FramesToDone(int washer) {
        EXPECT_TRUE(Driver().Tap(WasherPath(washer)));
        int frames = 0;
        // The cap of 3600 frames is one minute, so a washer that never finishes gives a wrong time
        // instead of a hang. The tap's own frames are not counted here, which is why the caller
        // allows a slightly wider tolerance.
        while (!Washer(washer).m_AfterUse && frames < 60 * 60) {
            Driver().Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(DishwasherTest, FirstWashTakesSevenSecondsOfRingTimeThenTheTableRows) {
    BootStations();
    BasketItem& first = SelectWashBasket(1);
    const TablewareItem* load = first.m_ItemData;
    ASSERT_NE(load, nullptr);

    EXPECT_TRUE(Driver().Tap(WasherPath(0)));
    EXPECT_TRUE(Washer(0).m_OnUse);
    EXPECT_FALSE(first.GetGameObject()->ActiveSelf()) << "the basket is hidden while its load is inside";
    // The run and the tap's two frames come to 116 frames, about 1.93 s, just short of the 2.01 s
    // at which the ring starts to fill.
    Run(1.9f);
    EXPECT_FLOAT_EQ(stations::GetAngle(Washer(0).m_Material), 0.0f) << "no ring time before 0.51 + 1.5 s";
    int frames = 2 + static_cast<int>(1.9f * 60.0f + 0.5f);  // the tap's two frames and the run above
    while (!Washer(0).m_AfterUse && frames < 60 * 60) {
        Driver().Frames(1);
        ++frames;
    }
    // The sum is 9.01 s, or about 541 frames, and the check allows 3 frames either way. The first
    // wash takes a fixed 7 s of ring time, whatever the load's own row says.
    EXPECT_NEAR(frames / 60.0f, 0.51f + 1.5f + 7.0f, 3.0f / 60.0f);
    EXPECT_EQ(Washer(0).washTime, 7);
    EXPECT_EQ(GameData::WashNum(), 1);

    // After the take-out the next wash runs for the tableware's own wash time.
    ASSERT_TRUE(Driver().Tap(WasherPath(0)));
    // No rail tap was made since the take-out, so the game itself has selected the next basket.
    // Its wash time is read now, before the tap that starts the wash can change the selection.
    ASSERT_TRUE(Items().m_WashSelectBasket());
    const int washTime = Items().m_WashSelectBasket()->m_ItemData->WashTime;
    EXPECT_NEAR(FramesToDone(0) / 60.0f, 0.51f + 1.5f + static_cast<float>(washTime), 4.0f / 60.0f);
    EXPECT_EQ(Washer(0).washTime, washTime);
}

TEST_F(DishwasherTest, TakingTheLoadOutPutsItOnTheDisinfectionRail) {
    BootStations();
    BasketItem& basket = SelectWashBasket(1);
    FramesToDone(0);
    engine::GameObject* pile = Washer(0).moveTarget->Child(0);
    ASSERT_NE(pile, nullptr);
    EXPECT_TRUE(pile->GetComponent<PileItem>()->ClearObj->ActiveSelf()) << "the door opens on a clean pile";

    const int pulses = Haptics();
    ASSERT_TRUE(Driver().Tap(WasherPath(0)));
    EXPECT_FALSE(Washer(0).m_OnUse);
    EXPECT_EQ(Washer(0).washItem, nullptr);
    ASSERT_EQ(Items().DisinBasket().size(), 1u);
    // The same BasketItem object moves from one rail to the other and gets a new parent; no copy
    // is made, so the reference taken before the wash is still good here.
    EXPECT_EQ(Items().DisinBasket()[0].Get(), &basket);
    EXPECT_TRUE(basket.GetGameObject()->ActiveSelf());
    EXPECT_EQ(basket.GetTransform()->Parent(), Game().m_DisinBasketParent->GetTransform());
    EXPECT_EQ(basket.m_BasketType, BasketType::Disin);
    EXPECT_EQ(basket.m_TablewareNum, basket.m_ItemData->InitialNum);
    EXPECT_GT(Haptics(), pulses);
    Run(0.6f);
    // The flight is over within 36 frames and the pile is destroyed with it, so the raw pile
    // pointer must not be used after this run.
    EXPECT_EQ(Washer(0).moveTarget->ChildCount(), 0) << "the clean pile flew off and was destroyed";
}

// One pairing of a load with a washer; what labels the trace, and washer is a zero-based index, so
// 2 is the third place.
struct WasherFit {
    const char* what;
    int dirtyID;
    int washer;
    bool accepted;
};

TEST_F(DishwasherTest, ColouredLoadsNeedTheirWasher) {
    const WasherFit cases[] = {
        {"purple load, ordinary washer", 103, 0, false},
        {"purple load, purple washer", 103, 2, true},
        {"ordinary load, purple washer", 101, 2, true},
        {"gray load, purple washer", 110, 2, false},
    };
    for (const WasherFit& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case boots afresh, so a wash started by an accepted load cannot occupy the washer
        // in the next case. Three places are needed for washer 2 to be in the scene.
        BootStations({{"WasherNum", "int", "3"}, {"703_unlockBool", "string", "True"}});
        ASSERT_TRUE(Washer(2).GetGameObject()->ActiveInHierarchy());
        BasketItem& basket = SelectWashBasket(1);
        // The load is swapped inside the basket that is already selected, so the case does not
        // depend on which items the rail happens to offer.
        basket.InitItem(TablewareData::Instance().GetItem(c.dirtyID), nullptr);
        const int pulses = Haptics();
        ASSERT_TRUE(Driver().Tap(WasherPath(c.washer)));
        EXPECT_EQ(Washer(c.washer).m_OnUse, c.accepted);
        if (!c.accepted) {
            // A refusal gives exactly one pulse and starts nothing.
            EXPECT_EQ(Haptics(), pulses + 1);
            EXPECT_EQ(Items().m_WashSelectBasket(), &basket) << "a refused basket stays selected";
        }
    }
}

TEST_F(DishwasherTest, BreakdownIsRepairedForGoldAndWaitsForABusyWasher) {
    BootStations({{"GameLevel", "int", "4"}, {"GoldNum", "int", "399"}});
    ASSERT_TRUE(Items().SetMalfunction()) << "the driver's draw: the one unlocked washer";
    ASSERT_TRUE(Washer(0).OnMalfunction);
    EXPECT_FALSE(Items().NoMalfunction());
    EXPECT_TRUE(Washer(0).BrokenEffect->ActiveSelf());
    EXPECT_EQ(stations::GetLabel(Washer(0).m_BrokenTxt.Get()), "400");
    EXPECT_EQ(Washer(0).MaintainNum, 400);

    // At level 4 the repair costs 400 and the player holds 399, one short: the tap must neither
    // repair the washer nor take any gold.
    ASSERT_TRUE(Driver().Tap(WasherPath(0)));
    EXPECT_TRUE(Washer(0).OnMalfunction) << "not enough gold: the breakdown stays";
    EXPECT_EQ(GameData::GoldNum(), 399);

    GameData::SetGoldNum(1000);
    ASSERT_TRUE(Driver().Tap(WasherPath(0)));
    EXPECT_FALSE(Washer(0).OnMalfunction);
    EXPECT_FALSE(Washer(0).BrokenEffect->ActiveSelf());
    EXPECT_TRUE(Washer(0).RepairEffect->ActiveSelf());
    EXPECT_TRUE(Items().NoMalfunction());
    // 1000 minus the repair price of 400 leaves 600.
    EXPECT_EQ(GameData::GoldNum(), 600);
    EXPECT_FALSE(Washer(0).m_OnUse) << "the repairing tap starts no wash";

    // A breakdown that hits a washing washer shows only when the clean load is taken out.
    SelectWashBasket(1);
    FramesToDone(0);
    // Called while the clean load is still inside, so the breakdown is recorded but its effect
    // stays hidden.
    Washer(0).Malfunction();
    EXPECT_FALSE(Washer(0).BrokenEffect->ActiveSelf());
    // The level rises after the breakdown struck but before the take-out. The label then reads 1K
    // instead of 400, so the price shown goes by the level at the take-out.
    GameData::SetGameLevel(7);
    ASSERT_TRUE(Driver().Tap(WasherPath(0)));
    EXPECT_EQ(Items().DisinBasket().size(), 1u);
    EXPECT_TRUE(Washer(0).BrokenEffect->ActiveSelf());
    EXPECT_EQ(stations::GetLabel(Washer(0).m_BrokenTxt.Get()), "1K");
}

TEST_F(DishwasherTest, OnlyThePlacesThePlayerHasAreShown) {
    for (int places : {2, 3}) {
        SCOPED_TRACE(places);
        BootStations({{"WasherNum", "int", std::to_string(places)}});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Washer(i).GetGameObject()->ActiveSelf(), i < places) << i;
        EXPECT_EQ(WasherMachine::Instance()->ChannelLid[0]->ActiveSelf(), places > 2);
        EXPECT_FALSE(WasherMachine::Instance()->ChannelLid[1]->ActiveSelf());
        // All three washers exist in the list whatever the number of places; a missing place is
        // hidden, not removed, so indexes stay valid.
        EXPECT_EQ(Items().WasherItems().size(), 3u);
        EXPECT_FALSE(Washer(0).m_Islock);
        EXPECT_TRUE(Washer(1).m_Islock);
        EXPECT_TRUE(Washer(1).m_GoldTxt->ActiveSelf()) << "the second washer may be bought";
        EXPECT_FALSE(Washer(2).m_GoldTxt->ActiveSelf()) << "the third waits for the second";
    }
}

// Amounts under 1000 are written unchanged, and a whole thousand drops its decimal: 1000 gives 1K,
// not 1.0K. The halfway amount 2250 is 2.25 thousand and must come out as 2.2K, not 2.3K.
TEST(ShortAmount, WritesThousandsWithOneDecimal) {
    const std::pair<int, const char*> cases[] = {{400, "400"},   {999, "999"},   {1000, "1K"},
                                                 {1200, "1.2K"}, {1500, "1.5K"}, {2250, "2.2K"},
                                                 {2600, "2.6K"}};
    for (auto [amount, text] : cases)
        EXPECT_EQ(stations::ShortAmount(amount), text) << amount;
}

}  // namespace
}  // namespace stations_test
