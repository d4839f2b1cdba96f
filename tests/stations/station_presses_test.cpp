// Presses on the stations of the shipped scene, made as a finger makes them: a refused repair flashes the
// dishwasher's error light, and the lock of every locked disinfection machine, in front or in the back
// line, buys its machine with a two-second press.
#include <string>

#include <gtest/gtest.h>

#include "play/play_state.h"
#include "state/game_data.h"
#include "stations/dishwasher_item.h"
#include "stations/disin_machine.h"
#include "stations/disinfection_item.h"
#include "stations/sterilizer_item.h"
#include "support/game_harness.h"
#include "support/shipped_scene_fixture.h"

namespace {

using StationPressesTest = testing_support::ShippedSceneFixture;

TEST_F(StationPressesTest, ARepairWithoutTheGoldFlashesTheErrorLight) {
    Boot({{"GuideFinishBool", "string", "True"}, {"GameLevel", "int", "4"}, {"GoldNum", "int", "0"}});
    Settle();
    // From level 4 a bought washer breaks down after two minutes of play.
    DishwasherItem& washer = *testing_support::ThePlay().WasherItems().at(0);
    Run(121.0f);
    ASSERT_TRUE(washer.OnMalfunction && washer.BrokenEffect->ActiveSelf()) << "the breakdown is shown";
    engine::GameObject* light = washer.GetGameObject()->Find("Body/ErrorLight");
    ASSERT_NE(light, nullptr);
    ASSERT_FALSE(light->ActiveSelf());
    Engine().LogLines().Clear();

    ASSERT_TRUE(Driver().Tap(washer.GetGameObject()->Path())) << Driver().LastError();
    int lit = 0;
    for (int frame = 0; frame < 60; ++frame) {
        lit += light->ActiveSelf() ? 1 : 0;
        Driver().Frames(1);
    }
    EXPECT_GT(lit, 20) << "the light flashes for the half second of the error";
    EXPECT_FALSE(light->ActiveSelf()) << "and goes out again";
    EXPECT_TRUE(washer.OnMalfunction) << "nothing was repaired";
    EXPECT_EQ(GameData::GoldNum(), 0);
    EXPECT_EQ(Engine().LogLines().Errors(), std::vector<std::string>{});
}

TEST_F(StationPressesTest, TheLockOfEachLockedMachineBuysItWithATwoSecondPress) {
    struct Case {
        int machine;  // index in the area: 1 front right, 2 and 3 the back line
        int id;
        int price;
    };
    const Case cases[] = {{1, 612, 150}, {2, 613, 400}, {3, 614, 800}};
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("machine " + std::to_string(c.id));
        m_dataDir = m_dir.Path() / ("data" + std::to_string(++run));
        Boot({{"GuideFinishBool", "string", "True"}, {"GoldNum", "int", std::to_string(c.price + 5)}});
        ASSERT_TRUE(Driver().Key("2"));
        Settle();
        engine::GameObject* area = World().FindByPath("DisinStation/DisinMachine");
        ASSERT_NE(area, nullptr);
        DisinfectionItem& machine = *area->GetComponent<DisinMachine>()->DisinMachines.at(c.machine);
        ASSERT_TRUE(machine.m_Islock);
        ASSERT_TRUE(Driver().Hold(machine.m_Lock->Path(), 2.0f)) << Driver().LastError();
        EXPECT_FALSE(machine.m_Islock);
        EXPECT_EQ(GameData::GoldNum(), 5);
        EXPECT_TRUE(Reported("UnlockDisin", std::to_string(c.id)));
        // Bought, its ports take the presses made on them.
        for (const auto& port : machine.Sterilizers) {
            glm::vec2 point;
            ASSERT_TRUE(Driver().ScreenPointOf(port->GetGameObject()->Path(), point));
            EXPECT_EQ(PressAndLetGo(point), port->GetGameObject()) << port->GetGameObject()->Path();
        }
        Shutdown();
    }
}

}  // namespace
