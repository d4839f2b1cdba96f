// The stations on the authored play scene: a piece's whole way from the wash rail to a drawer, by taps
// through the real event system at the places the scene puts them.
#include <gtest/gtest.h>

#include "play/basket_item.h"
#include "play/camera_manager.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "state/game_data.h"
#include "stations/cabint.h"
#include "stations/cabint_item.h"
#include "stations/dishwasher_item.h"
#include "stations/drawer_item.h"
#include "stations/sterilizer_item.h"
#include "stations/washer_machine.h"
#include "support/game_harness.h"
#include "tables/tableware_item.h"

namespace stations_test {
namespace {

// The fixture runs the authored scene as it stands, so objects are tapped by the path they have
// there and nothing is built by hand.
class PlaySceneStationsTest : public testing_support::GameFixture {
protected:
    // Time is counted in whole frames at 60 a second, rounded to the nearest: the 9.11 seconds
    // waited for the wash below are 546.6 frames, so 547 are run.
    void Run(float seconds) { Driver().Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    static std::string PathOf(const engine::Component& c) { return c.GetGameObject()->Path(); }
    // Switches the view as the main window's buttons do, and waits for the camera blend.
    void View(void (CameraManager::*which)()) {
        (CameraManager::Instance()->*which)();
        Run(2.2f);
    }
};

// One piece is followed through the stations in order. Each stage needs the basket that the one
// before it handed on, so the steps between are fatal assertions: after a failed tap, the later
// ones would have nothing to act on.
TEST_F(PlaySceneStationsTest, WashDisinfectCollectAndFile) {
    Boot({{"NulockCabinetBool", "string", "True"}});
    ASSERT_NE(GameManager::Instance(), nullptr) << "the authored play scene";
    Run(2.2f);
    PlayState& items = testing_support::ThePlay();
    ASSERT_TRUE(items.m_WashSelectBasket()) << "the wash view selects the first basket";
    // The table row is kept from the start, because the reward, the level progress and the id
    // filed in the drawer are all compared with it after the basket has moved on.
    const TablewareItem* load = items.m_WashSelectBasket()->m_ItemData;

    DishwasherItem& washer = *WasherMachine::Instance()->Washers.at(0);
    ASSERT_TRUE(Driver().Tap(PathOf(washer))) << Driver().LastError();
    ASSERT_TRUE(washer.m_OnUse) << "the tap reached the first dishwasher";
    Run(0.51f + 1.5f + 7.0f + 0.1f);
    ASSERT_TRUE(washer.m_AfterUse);
    // The second tap on the finished washer empties it, which is what puts a basket on the
    // disinfection rail.
    ASSERT_TRUE(Driver().Tap(PathOf(washer)));
    ASSERT_EQ(items.DisinBasket().size(), 1u);

    View(&CameraManager::SetDisinPriority);
    ASSERT_EQ(items.m_DisinSelectBasket(), items.DisinBasket()[0].Get());
    SterilizerItem& port = *items.SterilizerDic().at(1).at(0);
    ASSERT_TRUE(Driver().Tap(PathOf(port))) << Driver().LastError();
    ASSERT_TRUE(port.m_OnUse) << "the tap reached the first port";
    SterilizerItem* landing = &port;
    // Waits at most 1800 frames, 30 seconds of play, and stops as soon as the port is done. A port
    // that never finishes fails the assertion below instead of hanging the test.
    for (int i = 0; i < 60 * 30 && !landing->m_AfterUse; ++i)
        Driver().Frames(1);
    ASSERT_TRUE(port.m_AfterUse);
    // Read after the disinfection and just before the collecting tap, so that only what the tap
    // pays is measured. The check allows more than the row's reward, but not less.
    const int gold = GameData::GoldNum();
    ASSERT_TRUE(Driver().Tap(PathOf(port)));
    EXPECT_FALSE(port.m_OnUse);
    EXPECT_GE(GameData::GoldNum(), gold + load->RewardNum);
    EXPECT_FLOAT_EQ(GameData::LevelProgress(), static_cast<float>(load->DisinType));
    ASSERT_EQ(items.CabinetBasket().size(), 1u) << "the open cabinet takes the collected piece";

    // File it: open the drawer of its kind and press its first slot.
    View(&CameraManager::SetCabinetPriority);
    BasketItem& cabinetBasket = *items.CabinetBasket()[0];
    DrawerItem* drawer = nullptr;
    // Empty entries and locked drawers are passed over. The loop doesn't stop at a match, so with
    // several open drawers of the kind the last one is used.
    for (const auto& d : GameManager::Instance()->Cabinet->Drawers)
        if (d && d->m_type == cabinetBasket.m_type && !d->islock) drawer = d.Get();
    if (!drawer) GTEST_SKIP() << "the drawer of this kind is still locked";
    ASSERT_TRUE(Driver().Tap(PathOf(*drawer)));
    ASSERT_TRUE(GameManager::Instance()->Cabinet->isOpen) << "the tap reached the drawer";
    Run(1.0f);
    CabintItem& slot = *drawer->FirstObj.at(0);
    // The press goes to the slot's own collider object, not to the object that carries the slot
    // component.
    ASSERT_TRUE(Driver().Tap(slot.m_collider->Path())) << Driver().LastError();
    EXPECT_EQ(drawer->SpaceNum, 1);
    EXPECT_EQ(drawer->TablewareID, (std::vector<int>{load->DirtyID}));
    EXPECT_TRUE(items.CabinetBasket().empty());
}

}  // namespace
}  // namespace stations_test
