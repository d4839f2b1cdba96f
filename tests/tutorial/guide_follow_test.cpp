// Where the guides point, on the shipped scene once the camera has come to rest: the hole and the finger
// on the object the player has to press next, the card and the hand whole on screen; and the first
// tutorial finished by pressing only where its cards point.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "state/game_data.h"
#include "stations/cabint.h"
#include "stations/cabint_item.h"
#include "stations/drawer_item.h"
#include "stations/sterilizer_item.h"
#include "support/game_harness.h"
#include "tables/washer_data.h"
#include "tutorial/testui.h"
#include "tutorial/tutorial_fixture.h"

namespace tutorial_test {
namespace {

// The time a station camera's blend, a drawer's slide and the hole's shrink take to come to rest.
constexpr float kSettle = 2.5f;
constexpr float kHoleSlack = 3.0f;  // pixels
// The fingertip rests a few pixels under the point it shows and the tap animation presses it down.
constexpr float kFingerSlack = 30.0f;

struct FollowCase {
    int id;
    const char* what;
    float fingerSwing;  // how far the finger's animation carries it sideways
};

void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << "guide " << c.id << " (" << c.what << ")";
}

class Follow : public TutorialFixture, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(Follow, HoleAndFingerOnTheTargetOnceTheCameraRests) {
    const FollowCase c = GetParam();
    ReachGuide(c.id);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(GameData::GuideId(), c.id);
    Run(kSettle);

    const nlohmann::ordered_json guide = Guide();
    ASSERT_EQ(guide["shown"], true);
    ASSERT_TRUE(guide["target"].is_string()) << guide.dump();
    const glm::vec2 aim = AimOf(guide["target"].get<std::string>());
    const glm::vec2 hole = PointOf(guide["hole"]);
    EXPECT_NEAR(hole.x, aim.x, kHoleSlack) << c.what << ": the hole is off its target " << guide["target"];
    EXPECT_NEAR(hole.y, aim.y, kHoleSlack) << c.what << ": the hole is off its target " << guide["target"];
    const glm::vec2 tip = PointOf(guide["finger_at"]);
    EXPECT_NEAR(tip.x, aim.x, kFingerSlack + c.fingerSwing) << c.what << ": the finger is off its target";
    EXPECT_NEAR(tip.y, aim.y, kFingerSlack) << c.what << ": the finger is off its target";
    ExpectCardAndHandOnScreen(c.id);
}

INSTANTIATE_TEST_SUITE_P(
    Guides, Follow,
    ::testing::Values(FollowCase{105, "a port seen after the blend to the disinfection view", 120.0f},
                      FollowCase{106, "the port at work", 0.0f},
                      FollowCase{109, "the locked washer seen after the blend back to the wash view", 0.0f},
                      FollowCase{110, "the right arrow of the disinfection view", 0.0f},
                      FollowCase{111, "a drawer that opens", 0.0f},
                      FollowCase{112, "the slots of the drawer once it has slid out", 120.0f},
                      FollowCase{114, "the sell button of the drawer just filled", 0.0f}),
    [](const auto& info) { return "Guide" + std::to_string(info.param.id); });

using Targets = TutorialFixture;

TEST_F(Targets, TheArrowsOfTheSecondMachineHintAreWholeOnScreen) {
    ReachSecondMachineHint();
    ASSERT_FALSE(HasFatalFailure());
    Run(kSettle);
    const engine::SafeArea safe = Engine().GetInput().GetSafeArea();
    for (const char* path : {"DisinStation/rightBtn", "DisinStation/leftBtn"}) {
        const engine::GameObject* arrow = World().FindByPath(path);
        ASSERT_NE(arrow, nullptr) << path;
        EXPECT_TRUE(arrow->ActiveInHierarchy()) << path;
        for (const glm::vec3& c : BoxOnScreen(*arrow)) {
            EXPECT_GE(c.x, safe.x) << path;
            EXPECT_LE(c.x, safe.x + safe.width) << path;
            EXPECT_GE(c.y, safe.y) << path;
            EXPECT_LE(c.y, safe.y + safe.height) << path;
        }
    }
}

TEST_F(Targets, ThePortGuidesRingThePortThatTookThePiece) {
    Boot();
    while (!HasFailure() && GameData::GuideId() != 105)
        Advance();
    Run(kSettle);
    const std::string third = PortPath(1, 2);
    ASSERT_TRUE(Driver().Tap(third)) << Driver().LastError();
    ASSERT_EQ(GameData::GuideId(), 106);
    EXPECT_EQ(Guide()["target"], third) << "the ring to watch is on the port that took the piece";
    SterilizerItem* port = testing_support::ThePlay().SterilizerDic().at(1).at(2).Get();
    for (int i = 0; i < 60 * 30 && !port->m_AfterUse; ++i)
        Run(1.0f / 60.0f);
    ASSERT_EQ(GameData::GuideId(), 107);
    EXPECT_EQ(Guide()["target"], third) << "the piece to collect is on that port";
    Run(kSettle);
    const glm::vec2 aim = AimOf(third);
    EXPECT_NEAR(PointOf(Guide()["hole"]).x, aim.x, kHoleSlack);
    EXPECT_NEAR(PointOf(Guide()["hole"]).y, aim.y, kHoleSlack);
}

TEST_F(Targets, TheCabinetGuidesFollowTheDrawerThePlayerTakes) {
    // A player with the gold can buy the square plate drawer while the first cabinet guide is up, and fill
    // and sell that one instead.
    StartCabinetTutorial({{"GoldNum", "int", "5000"}});
    ASSERT_FALSE(HasFatalFailure());
    PutOnCabinetRail(Tableware::square, 8);
    ASSERT_FALSE(HasFatalFailure());
    Run(kSettle);
    DrawerItem& drawer = *GameManager::Instance()->Cabinet->Drawers.at(1);
    ASSERT_EQ(drawer.m_type, Tableware::square);
    ASSERT_TRUE(Driver().Hold(DrawerPath(1), 2.2f)) << Driver().LastError();
    ASSERT_FALSE(drawer.islock) << "the hold bought the bowl drawer";

    ASSERT_TRUE(Driver().Tap(DrawerPath(1))) << Driver().LastError();
    ASSERT_EQ(GameData::GuideId(), 112);
    EXPECT_EQ(Guide()["target"], DrawerPath(1) + "/Tray/Slots") << "the slots of the drawer just opened";
    AdvanceCabinet();  // the slide over its slots
    ASSERT_EQ(GameData::GuideId(), 113);
    AdvanceCabinet();  // the close button
    ASSERT_EQ(GameData::GuideId(), 114);
    EXPECT_EQ(Guide()["target"], drawer.SellBtn->Path()) << "the sell button of the drawer just filled";
    Run(kSettle);
    const glm::vec2 aim = AimOf(drawer.SellBtn->Path());
    EXPECT_NEAR(PointOf(Guide()["hole"]).x, aim.x, kHoleSlack);
    EXPECT_NEAR(PointOf(Guide()["hole"]).y, aim.y, kHoleSlack);
}

// What each card of the first tutorial tells the player to do where it points.
enum class Do { Tap, Hold, Wait };
struct Card {
    int id;
    Do action;
};

TEST_F(Targets, TheFirstTutorialEndsByDoingWhatItsCardsSay) {
    Boot();  // a new player: no gold
    Run(0.2f);
    const std::vector<Card> cards = {{101, Do::Tap}, {102, Do::Wait}, {103, Do::Tap},
                                     {104, Do::Tap}, {105, Do::Tap},  {106, Do::Wait},
                                     {107, Do::Tap}, {108, Do::Tap},  {109, Do::Hold}};
    for (const Card& card : cards) {
        SCOPED_TRACE("guide " + std::to_string(card.id));
        ASSERT_EQ(GameData::GuideId(), card.id) << "the card before did not lead here";
        ASSERT_EQ(Guide()["shown"], true);
        if (card.action == Do::Wait) {
            for (int i = 0; i < 60 * 30 && GameData::GuideId() == card.id; ++i)
                Run(1.0f / 60.0f);
            continue;
        }
        Run(kSettle);
        // The press goes where the card shows: the middle of its hole.
        const glm::vec2 at = PointOf(Guide()["hole"]);
        ASSERT_TRUE(Driver().DownAt(at));
        if (card.action == Do::Hold) Run(2.2f);
        ASSERT_TRUE(Driver().Up());
        if (card.id != 109) {
            EXPECT_NE(GameData::GuideId(), card.id) << "nothing came of a press at " << at.x << ", " << at.y;
        }
    }
    EXPECT_TRUE(GameData::GuideFinish()) << "the purchase the last card asks for was paid";
    EXPECT_EQ(Guide()["shown"], false);
    const WasherItem* second = WasherData::Instance().GetItem(702);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isUnlock());
    EXPECT_GE(GameData::GoldNum(), 0);
}

}  // namespace
}  // namespace tutorial_test
