// The cabinet rail survives a restart through the save file.
#include <gtest/gtest.h>

#include "play/basket_item.h"
#include "play/play_fixture.h"
#include "state/configer_manager.h"
#include "tables/tableware_data.h"

namespace play_test {
namespace {

using CabinetSaveTest = PlayFixture;

TEST_F(CabinetSaveTest, CabinetBasketsComeBackAfterARestart) {
    const std::vector<Pref> cabinetOpen = {{"NulockCabinetBool", "string", "True"}};
    BootPlay(cabinetOpen);
    const TablewareItem* plate = TablewareData::Instance().GetItem(101);  // six to a basket
    const TablewareItem* bowl = TablewareData::Instance().GetItem(102);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(bowl, nullptr);
    // Eight normal plates at six to a basket make one basket of 6 and one of 2. The gold plate and
    // the bowl match neither, so each opens its own, which gives the four baskets asserted below.
    for (int i = 0; i < 8; ++i)
        Items().SetBasketToCabinet(plate, TablewareType::Normal);
    Items().SetBasketToCabinet(plate, TablewareType::Gold);
    Items().SetBasketToCabinet(bowl, TablewareType::Normal);
    ASSERT_EQ(Items().CabinetBasket().size(), 4u);

    Shutdown();  // quits as the application would: the cabinet is written to the save file
    // No NewInstall comes before this boot, so it reuses the same data folder and finds the file
    // written by the shutdown.
    BootPlay(cabinetOpen);
    Driver().Frames(2);

    struct Expected {
        int id, num;
        TablewareType type;
    };
    const Expected expected[] = {{101, 6, TablewareType::Normal},
                                 {101, 2, TablewareType::Normal},
                                 {101, 1, TablewareType::Gold},
                                 {102, 1, TablewareType::Normal}};
    // This check is fatal because the loop below indexes four entries without testing the size.
    ASSERT_EQ(Items().CabinetBasket().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        BasketItem* b = Items().CabinetBasket()[i].Get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->m_ItemData->DirtyID, expected[i].id);
        EXPECT_EQ(b->m_TablewareNum, expected[i].num);
        EXPECT_EQ(b->m_WareType, expected[i].type);
        EXPECT_EQ(b->m_BasketType, BasketType::Cabinet);
    }
}

TEST_F(CabinetSaveTest, SavingAnEmptyCabinetRailWritesNoBaskets) {
    BootPlay();
    // Three blank entries are planted first, so the list can end up empty only if SetPlayerData
    // replaces what was there; an untouched list would still hold three.
    ConfigerManager::Instance().myInventory.CabintBasket.resize(3);
    Items().SetPlayerData();
    EXPECT_TRUE(ConfigerManager::Instance().myInventory.CabintBasket.empty());
}

}  // namespace
}  // namespace play_test
