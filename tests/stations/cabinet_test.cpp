/*
 * Follows clean pieces from the cabinet rail into the drawers, through the sale, and back again
 * after a restart. The tests stock the rail with GiveCabinet, open a drawer with a tap and press
 * its slots; a press moves a piece from the selected basket into the slot and updates the drawer's
 * lists, count and value. Here drawer 0 takes the plates (101) and drawer 1 the cutlery (104). The
 * cabinet has to be unlocked at boot, which kCabinetOpen does, or by reaching level 6.
 */
#include <gtest/gtest.h>

#include "platform/analytics.h"
#include "platform/engine.h"
#include "play/station_services.h"
#include "state/configer_manager.h"
#include "state/game_data.h"
#include "stations/stations_fixture.h"
#include "support/game_harness.h"
#include "tables/tableware_data.h"

namespace stations_test {
namespace {

class CabinetTest : public StationsFixture {
protected:
    // The cabinet is open and the cutlery drawer (drawer 6 of the table) was bought.
    const std::vector<Pref> kCabinetOpen = {{"NulockCabinetBool", "string", "True"},
                                            {"Cabinet_6_isUnlockBool", "string", "True"},
                                            {"GoldNum", "int", "0"}};

    // Adds the pieces one at a time, and the rail gathers those of the same ID and look: five
    // normal plates and one gold plate end as two baskets. The view is switched to the cabinet
    // before the baskets are positioned.
    void GiveCabinet(int dirtyID, int pieces, TablewareType look = TablewareType::Normal) {
        for (int i = 0; i < pieces; ++i)
            Items().SetBasketToCabinet(TablewareData::Instance().GetItem(dirtyID), look);
        Items().SetView(StationView::Cabinet);
        Items().SetCabinetBasketPos();
    }
    // A hidden collider alone does not prove a slot full, since a chained slot that has not opened
    // yet hides its collider too. One of the two models must also show: m_tableware for the normal
    // look or GoldWare for gold.
    bool Filled(int drawer, int slot) {
        CabintItem& s = *Drawer(drawer).FirstObj.at(slot);
        return !s.m_collider->ActiveSelf() && (s.m_tableware->ActiveSelf() || s.GoldWare->ActiveSelf());
    }
    bool Open(int drawer, int slot) { return Drawer(drawer).FirstObj.at(slot)->m_collider->ActiveSelf(); }
};

TEST_F(CabinetTest, OpeningTheCabinetBringsThirtySixPlates) {
    // Leaving level 5 opens the cabinet; the piece whose collection completes the level goes there too.
    BootStations({{"GameLevel", "int", "5"}, {"LevelProgress", "float", "69"}});
    // Progress stands at 69 in level 5, and collecting this single piece is enough to reach level
    // 6.
    PlaceOn(0, 102);
    RunUntilDone(0);
    ASSERT_TRUE(Driver().Tap(PortPath(0)));
    EXPECT_EQ(GameData::GameLevel(), 6);
    EXPECT_TRUE(GameData::UnlockCabinet());
    int plates = 0, plateBaskets = 0, squares = 0;
    // The collected 102 piece shares the rail with the gift, so the baskets are told apart by
    // DirtyID: six baskets of 6 make the 36 plates, and 102 adds up to one piece.
    for (const auto& b : Items().CabinetBasket()) {
        if (b->m_ItemData->DirtyID == 101) {
            ++plateBaskets;
            plates += b->m_TablewareNum;
            EXPECT_EQ(b->m_TablewareNum, 6);
            EXPECT_EQ(b->m_type, Tableware::disc);
            EXPECT_EQ(b->m_BasketType, BasketType::Cabinet);
        }
        if (b->m_ItemData->DirtyID == 102) squares += b->m_TablewareNum;
    }
    EXPECT_EQ(plates, 36);
    EXPECT_EQ(plateBaskets, 6);
    EXPECT_EQ(squares, 1);
}

TEST_F(CabinetTest, FilingByPressAndSlideThenClosingAndSelling) {
    BootStations(kCabinetOpen);
    GiveCabinet(101, 5);
    GiveCabinet(101, 1, TablewareType::Gold);
    ASSERT_EQ(Items().CabinetBasket().size(), 2u);
    // Read only while this basket still holds pieces; the slide below empties it and takes it off
    // the rail.
    BasketItem* normal = Items().CabinetBasket()[0].Get();

    ASSERT_TRUE(Driver().Tap(DrawerPath(0)));
    EXPECT_TRUE(Cabinet().isOpen);
    EXPECT_EQ(Cabinet().DrawerOnOpen.Get(), &Drawer(0));
    EXPECT_EQ(Items().m_CabintSelectBasket(), normal);
    EXPECT_FALSE(Drawer(2).isLongPress);

    ASSERT_TRUE(Driver().Tap(SlotPath(0, 0)));
    EXPECT_TRUE(Filled(0, 0));
    EXPECT_EQ(Drawer(0).SpaceNum, 1);
    EXPECT_EQ(normal->m_TablewareNum, 4);
    // One held finger fills four slots in a row, because the plate drawer has no chain. That uses
    // up the basket's remaining 4 pieces, and five plates at 10 gold make the value 50.
    ASSERT_TRUE(Driver().Slide({SlotPath(0, 1), SlotPath(0, 2), SlotPath(0, 3), SlotPath(0, 4)}));
    EXPECT_EQ(Drawer(0).SpaceNum, 5);
    EXPECT_EQ(Drawer(0).TablewareID, (std::vector<int>{101, 101, 101, 101, 101}));
    EXPECT_EQ(Drawer(0).SellGoldNum, 50);
    // The emptied basket left the rail and the gold plates are selected next.
    ASSERT_EQ(Items().CabinetBasket().size(), 1u);
    BasketItem* gold = Items().m_CabintSelectBasket();
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->m_WareType, TablewareType::Gold);
    ASSERT_TRUE(Driver().Tap(SlotPath(0, 5)));
    EXPECT_TRUE(Drawer(0).FirstObj[5]->GoldWare->ActiveSelf());
    EXPECT_EQ(Drawer(0).SellGoldNum, 50 + 30);  // a gold plate is worth 3 x 10
    EXPECT_EQ(Drawer(0).WareType.back(), 1);
    EXPECT_TRUE(Items().CabinetBasket().empty());
    EXPECT_FALSE(Items().m_CabintSelectBasket());

    EXPECT_FALSE(Drawer(0).SellBtn->ActiveSelf()) << "the sale is offered once the drawer is closed";
    Cabinet().CloseDrawer();
    EXPECT_FALSE(Cabinet().isOpen);
    EXPECT_TRUE(Drawer(0).SellBtn->ActiveSelf());
    EXPECT_EQ(stations::GetLabel(Drawer(0).spaceText.Get()), "6/6");

    ASSERT_TRUE(Driver().Tap(SellPath(0)));
    // The drawer's value of 80 times its ratio of 1.2 gives 96. The player booted with no gold, so
    // the total equals the payment.
    EXPECT_EQ(GameData::GoldNum(), static_cast<int>(1.2f * 80.0f));
    EXPECT_EQ(Drawer(0).SpaceNum, 0);
    EXPECT_TRUE(Drawer(0).TablewareID.empty());
    EXPECT_FALSE(Drawer(0).SellBtn->ActiveSelf());
    EXPECT_FALSE(Drawer(0).spaceText->ActiveSelf());
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(Open(0, k)) << "slot " << k;
    EXPECT_EQ(GameData::CabintSellNum(), 1);
    const auto& sent = Engine().GetAnalytics().Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().type, "FirstSell");
}

TEST_F(CabinetTest, ChainedSlotsOpenOneAtATime) {
    BootStations(kCabinetOpen);
    GiveCabinet(104, 3);  // spoons, CleanID 304: the second cutlery variant
    EXPECT_TRUE(Open(1, 0));
    EXPECT_FALSE(Open(1, 1)) << "after start-up only the first cutlery slot is open";

    ASSERT_TRUE(Driver().Tap(DrawerPath(1)));
    EXPECT_TRUE(Cabinet().isOpen);
    // Down without Up keeps the finger held. Filling slot 0 opens slot 1 during this same press,
    // so sliding onto slot 1 must file nothing; a new tap after the lift fills it.
    ASSERT_TRUE(Driver().Down(SlotPath(1, 0)));
    EXPECT_TRUE(Filled(1, 0));
    EXPECT_TRUE(Open(1, 1)) << "the next slot of the chain shows";
    ASSERT_TRUE(Driver().Move(SlotPath(1, 1)));
    EXPECT_FALSE(Filled(1, 1)) << "it waits for the finger to lift";
    ASSERT_TRUE(Driver().Up());
    ASSERT_TRUE(Driver().Tap(SlotPath(1, 1)));
    EXPECT_TRUE(Filled(1, 1));
    // The children of the piece are its variants, with one shown at a time. Item 104 shows child
    // 1, so children 0 and 2 have to be hidden.
    engine::GameObject* piece = Drawer(1).FirstObj[1]->m_tableware.Get();
    EXPECT_FALSE(piece->Child(0)->ActiveSelf());
    EXPECT_TRUE(piece->Child(1)->ActiveSelf());
    EXPECT_FALSE(piece->Child(2)->ActiveSelf());
    EXPECT_EQ(Drawer(1).SpaceNum, 2);
}

TEST_F(CabinetTest, ARestartBringsTheDrawersAndWaitingBasketsBack) {
    BootStations(kCabinetOpen);
    GiveCabinet(101, 2);
    GiveCabinet(101, 1, TablewareType::Gold);
    GiveCabinet(104, 1);
    ASSERT_TRUE(Driver().Tap(DrawerPath(0)));
    ASSERT_TRUE(Driver().Slide({SlotPath(0, 0), SlotPath(0, 1)}));
    ASSERT_EQ(Drawer(0).SpaceNum, 2);
    Cabinet().CloseDrawer();
    ASSERT_TRUE(Driver().Tap(DrawerPath(1)));
    EXPECT_TRUE(Cabinet().isOpen);
    // The gold plate went onto the rail before the spoon, yet opening drawer 1 selects the cutlery
    // basket: the choice follows the drawer's type, not the rail's order.
    ASSERT_TRUE(Items().m_CabintSelectBasket());
    EXPECT_EQ(Items().m_CabintSelectBasket()->m_type, Tableware::cutlery);
    ASSERT_TRUE(Driver().Tap(SlotPath(1, 0)));
    EXPECT_EQ(Drawer(1).SpaceNum, 1);
    Cabinet().CloseDrawer();

    Restart();
    EXPECT_EQ(Drawer(0).SpaceNum, 2);
    EXPECT_EQ(Drawer(0).TablewareID, (std::vector<int>{101, 101}));
    // The value is not just the piece count: two normal plates at 10 gold each make 20 again after
    // loading.
    EXPECT_EQ(Drawer(0).SellGoldNum, 20);
    EXPECT_TRUE(Filled(0, 0));
    EXPECT_TRUE(Filled(0, 1));
    EXPECT_TRUE(Open(0, 2));
    EXPECT_EQ(stations::GetLabel(Drawer(0).spaceText.Get()), "2/6");
    EXPECT_EQ(Drawer(1).TablewareID, (std::vector<int>{104}));
    EXPECT_TRUE(Drawer(1).FirstObj[0]->m_tableware->Child(1)->ActiveSelf()) << "the restored spoon variant";
    // The normal plates and the spoon were all filed, so their emptied baskets must not return.
    ASSERT_EQ(Items().CabinetBasket().size(), 1u) << "the gold plate waits again";
    EXPECT_EQ(Items().CabinetBasket()[0]->m_WareType, TablewareType::Gold);
    EXPECT_EQ(Items().CabinetBasket()[0]->m_TablewareNum, 1);
}

TEST_F(CabinetTest, SavedDrawersAreIgnoredWhileTheCabinetIsLocked) {
    BootStations(kCabinetOpen);
    GiveCabinet(101, 1);
    ASSERT_TRUE(Driver().Tap(DrawerPath(0)));
    ASSERT_TRUE(Driver().Tap(SlotPath(0, 0)));
    // The saved plate stays on disk while the unlock preference is turned back to False. The
    // drawer must then come up empty with its first slot open, as if nothing had been filed.
    Restart({{"NulockCabinetBool", "string", "False"}});
    EXPECT_FALSE(GameData::UnlockCabinet());
    EXPECT_EQ(Drawer(0).SpaceNum, 0);
    EXPECT_TRUE(Open(0, 0));
}

}  // namespace
}  // namespace stations_test
