// A finished piece that the full cabinet rail has no room for, on the shipped scene: the collecting press
// is refused as the game refuses a purchase it cannot pay for, and the piece waits in its port, unpaid,
// until the player has filed a basket into a drawer; then the same press collects it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/build_util.h"
#include "content/lock_feel.h"
#include "platform/material.h"
#include "platform/render.h"
#include "play/play_state.h"
#include "state/game_data.h"
#include "stations/cabinet_scene_fixture.h"
#include "stations/sterilizer_item.h"
#include "support/game_harness.h"

namespace stations_test {
namespace {

class CabinetRailFullTest : public CabinetSceneFixture {
protected:
    int CabinetBaskets() { return static_cast<int>(Dump()["rails"]["cabinet"].size()); }
    int SoundsNamed(const std::string& clip) {
        int n = 0;
        const nlohmann::json dump = Dump();
        for (const auto& s : dump["sounds"])
            n += s == clip ? 1 : 0;
        return n;
    }
    glm::vec4 RingColour(SterilizerItem& port) {
        engine::Transform* ring = port.GetTransform()->Find("Ring");
        const engine::Material* material = content::build::FirstMaterial(ring ? ring->Owner() : nullptr);
        return material ? material->GetColor("_Color") : glm::vec4(-1.0f);
    }
    void AwaitDone(SterilizerItem& port) {
        for (int frame = 0; frame < 60 * 60 && !port.m_AfterUse; ++frame)
            Driver().Frames(1);
        ASSERT_TRUE(port.m_AfterUse) << "the piece never finished";
    }
};

TEST_F(CabinetRailFullTest, APieceWithNoRoomStaysInItsPortUntilABasketIsFiled) {
    // A hundred full baskets of cups: nothing collected can join one, and no new one fits. Level 2 keeps
    // the sterilizers from breaking down meanwhile.
    const std::vector<basket> rail(PlayState::kCabinetRailSlots, basket{109, 6, 0});
    StartGame(Inventory({}, rail), {{"GameLevel", "int", "2"}});
    if (HasFatalFailure()) return;
    ASSERT_EQ(CabinetBaskets(), 100);
    WashIntoDisinfection();
    ASSERT_TRUE(Driver().Tap(MainButton("m_DisinRightBtn"))) << Driver().LastError();
    Settle();

    SterilizerItem& port = *testing_support::ThePlay().UnlockSterilizer().at(0);
    const std::string portPath = port.GetGameObject()->Path();
    ASSERT_TRUE(Driver().Tap(portPath)) << Driver().LastError();
    ASSERT_TRUE(port.m_OnUse) << "the press placed a piece";
    AwaitDone(port);
    const int gold = GameData::GoldNum();
    const float experience = GameData::LevelProgress();
    const glm::vec4 ringColour = RingColour(port);
    const int refusals = SoundsNamed("Refusal");
    Engine().LogLines().Clear();

    ASSERT_TRUE(Driver().Tap(portPath)) << Driver().LastError();
    EXPECT_TRUE(port.m_OnUse && port.m_AfterUse) << "the port keeps the finished piece";
    EXPECT_TRUE(port.dishItem || !port.Group().empty()) << "and shows it";
    EXPECT_EQ(GameData::GoldNum(), gold) << "nothing is paid for a piece not taken";
    EXPECT_FLOAT_EQ(GameData::LevelProgress(), experience);
    EXPECT_EQ(CabinetBaskets(), 100);
    EXPECT_EQ(SoundsNamed("Refusal"), refusals + 1) << "one refusal for the press";
    EXPECT_EQ(RingColour(port), content::LockFeel::kRefusedColor) << "the ring flashes red";
    EXPECT_TRUE(Engine().LogLines().Contains("the cabinet rail is full (100 baskets)"));
    EXPECT_EQ(Engine().LogLines().Errors(), std::vector<std::string>{});
    Run(0.5f);
    EXPECT_EQ(RingColour(port), ringColour) << "and takes its colour back";
    EXPECT_TRUE(port.m_AfterUse);

    // Room, made as a player makes it: the six cups of one basket go into the cup drawer.
    ASSERT_TRUE(Driver().Tap(MainButton("m_CabinetBtn"))) << Driver().LastError();
    Run(2.5f);
    OpenDrawer(kCup);
    for (int slot = 0; slot < 6; ++slot)
        ASSERT_TRUE(Driver().Tap(SlotPath(kCup, slot))) << Driver().LastError();
    CloseDrawer();
    ASSERT_EQ(CabinetBaskets(), 99) << "the emptied basket left the rail";
    ASSERT_TRUE(Driver().Tap(MainButton("m_DisinLeftBtn"))) << Driver().LastError();
    Settle();

    const int waiting = RailPieces();
    ASSERT_TRUE(Driver().Tap(portPath)) << Driver().LastError();
    EXPECT_FALSE(port.m_OnUse) << "collected";
    EXPECT_GT(GameData::GoldNum(), gold);
    EXPECT_GT(GameData::LevelProgress(), experience);
    EXPECT_EQ(RailPieces(), waiting + 1) << "the piece joined the cabinet rail";
    EXPECT_EQ(SoundsNamed("Refusal"), refusals + 1);
}

}  // namespace
}  // namespace stations_test
