/*
 * Buys a basket, a washer, a machine and a drawer by holding a finger on each, and checks that
 * gold, lock, stored flag and ring agree afterwards. The first four tests run one scenario over
 * all four things: each round boots the stations afresh, asks Make for a Purchase and drives the
 * press through its path. The functions in a Purchase read the live objects, so it is good only
 * until the next boot. The last test stays in a single boot and follows what a purchase changes in
 * other stations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "play/basket_factory.h"
#include "play/station_services.h"
#include "state/game_data.h"
#include "stations/stations_fixture.h"
#include "tables/basket_data.h"
#include "tables/cabinet_data.h"
#include "tables/disin_data.h"
#include "tables/tableware_data.h"
#include "tables/washer_data.h"

namespace stations_test {
namespace {

// One thing bought by holding a finger on it for two seconds.
struct Purchase {
    // Scene path of the object the finger presses.
    std::string path;
    // Taken from the item's table row, so the tests hold whatever the tables charge.
    int price = 0;
    // Reads the lock on the scene object, which is a separate thing from the flag read by
    // flagStored.
    std::function<bool()> locked;
    // Fetches the material at each call, so a check made after the press reads the one the item
    // holds by then.
    std::function<engine::Material*()> ring;
    // Asks the table row, not the scene object. A purchase has to change both, and a cancelled one
    // neither.
    std::function<bool()> flagStored;
};

class PurchaseTest : public StationsFixture {
protected:
    // Needs a booted stations scene, since it looks up live objects. A name that matches none of
    // the branches gets the drawer.
    Purchase Make(const std::string& what) {
        if (what == "basket") {
            const BasketDataItem* row = BasketData::Instance().GetItem(3);
            // The basket is the one thing not already standing in the scene, so it is added to the
            // wash rail here, loaded with piece 101 and tied to basket row 3.
            BasketItem* basket =
                BasketFactory::AppendWashBasket(Items(), TablewareData::Instance().GetItem(101), row);
            engine::Ref<BasketItem> ref(basket);
            return {BasketPath(*basket), row->UnlockGold, [ref] { return ref->m_Islock; },
                    [ref] { return ref->m_Material; }, [row] { return row->isUnlock(); }};
        }
        if (what == "washer") {
            // Indexes count from 0, so this is the second washer.
            DishwasherItem* w = &Washer(1);
            return {WasherPath(1), w->m_ItemData->UnlockGold, [w] { return w->m_Islock; },
                    [w] { return w->m_LockMaterial; }, [w] { return w->m_ItemData->isUnlock(); }};
        }
        if (what == "machine") {
            DisinfectionItem* m = &Machine(1);
            return {MachinePath(1), m->m_ItemData->UnlockGold, [m] { return m->m_Islock; },
                    [m] { return m->m_Material; }, [m] { return m->m_ItemData->isUnlock(); }};
        }
        DrawerItem* d = &Drawer(2);
        return {DrawerPath(2), d->m_itemData->UnlockGold, [d] { return d->islock; },
                [d] { return d->m_LockMaterial; }, [d] { return d->m_itemData->isUnlock(); }};
    }
};

// The names must match the branches of Make; "drawer" is served by its last lines.
const char* const kThings[] = {"basket", "washer", "machine", "drawer"};

// The finger is down for 1.0 + 0.9 = 1.9 seconds, just short of the two that buy.
TEST_F(PurchaseTest, ReleasingBeforeTwoSecondsChargesNothing) {
    for (const char* what : kThings) {
        SCOPED_TRACE(what);
        BootStations({{"GoldNum", "int", "5000"}});
        Purchase p = Make(what);
        ASSERT_TRUE(p.locked());
        ASSERT_TRUE(Driver().Down(p.path)) << Driver().LastError();
        Run(1.0f);
        // A full ring is 360 degrees, so two seconds, or 120 frames, take 3 degrees a frame and
        // half of it is left after one second. The tolerance of 6 allows two frames either way.
        EXPECT_NEAR(stations::GetAngle(p.ring()), 180.0f, 6.0f) << "the ring empties over two seconds";
        Run(0.9f);
        ASSERT_TRUE(Driver().Up());
        EXPECT_TRUE(p.locked());
        EXPECT_FALSE(p.flagStored());
        EXPECT_EQ(GameData::GoldNum(), 5000);
        // Letting go early fills the ring again, so the next press starts from the whole two
        // seconds.
        EXPECT_FLOAT_EQ(stations::GetAngle(p.ring()), 360.0f);
    }
}

TEST_F(PurchaseTest, HoldingTwoSecondsBuysOnce) {
    for (const char* what : kThings) {
        SCOPED_TRACE(what);
        BootStations({{"GoldNum", "int", "5000"}});
        Purchase p = Make(what);
        // The extra 0.2 seconds leave a margin of 12 frames past the two-second mark.
        ASSERT_TRUE(Driver().Hold(p.path, 2.2f)) << Driver().LastError();
        EXPECT_FALSE(p.locked());
        EXPECT_TRUE(p.flagStored());
        EXPECT_EQ(GameData::GoldNum(), 5000 - p.price);
        // Holding again (or tapping) on the bought item charges nothing more.
        ASSERT_TRUE(Driver().Hold(p.path, 2.2f));
        EXPECT_EQ(GameData::GoldNum(), 5000 - p.price);
    }
}

// Having the gold when the press begins is not enough: it must still be there when the two seconds
// are up.
TEST_F(PurchaseTest, GoldSpentDuringTheHoldCancelsThePurchase) {
    for (const char* what : kThings) {
        SCOPED_TRACE(what);
        BootStations({{"GoldNum", "int", "5000"}});
        Purchase p = Make(what);
        ASSERT_TRUE(Driver().Down(p.path));
        Run(1.0f);
        GameData::SetGoldNum(p.price - 1);  // another purchase or a repair spent it meanwhile
        // Brings the press to 2.2 seconds in all, past the moment of buying, so the lock that
        // remains is due to the missing gold and not to a short press.
        Run(1.2f);
        ASSERT_TRUE(Driver().Up());
        EXPECT_TRUE(p.locked());
        EXPECT_FALSE(p.flagStored());
        EXPECT_EQ(GameData::GoldNum(), p.price - 1);
        EXPECT_FLOAT_EQ(stations::GetAngle(p.ring()), 360.0f);
    }
}

TEST_F(PurchaseTest, APressWithoutEnoughGoldStartsNothing) {
    for (const char* what : kThings) {
        SCOPED_TRACE(what);
        BootStations();
        // Make comes before the gold is set, because the price is known only from its result.
        Purchase p = Make(what);
        GameData::SetGoldNum(p.price - 1);  // one short, whatever the tables ask
        ASSERT_TRUE(Driver().Hold(p.path, 2.2f));
        EXPECT_TRUE(p.locked());
        EXPECT_EQ(GameData::GoldNum(), p.price - 1);
    }
}

// The steps share one boot and one purse of 5000, and each starts from the state the earlier
// purchases left.
TEST_F(PurchaseTest, UnlocksReachTheirNeighbours) {
    BootStations({{"GoldNum", "int", "5000"}});
    // Washer 3 (purple) shows its price once washer 2 is bought; drawers waiting for it refresh too.
    EXPECT_FALSE(Washer(2).m_GoldTxt->ActiveSelf());
    ASSERT_TRUE(Driver().Hold(WasherPath(1), 2.2f));
    EXPECT_TRUE(Washer(2).m_GoldTxt->ActiveSelf());
    EXPECT_EQ(GameData::UnlockWasherNum(), 2);
    EXPECT_EQ(GameData::UnlockStage(), 702);
    EXPECT_FALSE(Washer(1).isUnlocking) << "the tap that ends the buying press was swallowed";
    EXPECT_FALSE(Washer(1).m_OnUse);

    // A bought basket leaves the wash selection where it was; the tap ending the press is ignored, the
    // next one selects it.
    BasketItem* selected = Items().WashBasket().at(1).Get();
    ASSERT_TRUE(Driver().Tap(BasketPath(*selected)));
    ASSERT_EQ(Items().m_WashSelectBasket(), selected);
    BasketItem* bought = BasketFactory::AppendWashBasket(Items(), TablewareData::Instance().GetItem(101),
                                                         BasketData::Instance().GetItem(3));
    EXPECT_EQ(stations::GetLabel(bought->m_GoldTxt.Get()), "100");
    ASSERT_TRUE(Driver().Hold(BasketPath(*bought), 2.2f));
    EXPECT_FALSE(bought->m_Islock);
    EXPECT_EQ(Items().m_WashSelectBasket(), selected);
    EXPECT_EQ(GameData::UnlockBasketNum(), 2);
    ASSERT_TRUE(Driver().Tap(BasketPath(*bought)));
    EXPECT_EQ(Items().m_WashSelectBasket(), bought);
    EXPECT_TRUE(bought->m_OnSelect);
    EXPECT_FALSE(selected->m_OnSelect);

    // Buying a machine hands its ports to play (they wait for the finger to lift first).
    ASSERT_TRUE(Driver().Hold(MachinePath(1), 2.2f));
    // Each machine has three ports, so port 3 is the first one of the second machine, and two open
    // machines make the six ports counted below.
    EXPECT_FALSE(Port(3).m_Islock);
    EXPECT_EQ(Items().UnlockSterilizer().size(), 6u);
}

}  // namespace
}  // namespace stations_test
