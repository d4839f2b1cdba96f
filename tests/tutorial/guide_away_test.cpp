// A player who leaves a guide's view through the view buttons, which stay live under the dimming: the
// guide goes with them as a finger on the button that leads back, with no dimming, hole or card in the
// view they chose, and comes back whole on its target when they return. Played on the shipped scene.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "state/game_data.h"
#include "tutorial/tutorial_fixture.h"

namespace tutorial_test {
namespace {

constexpr float kSettle = 2.5f;     // a station camera's blend and the hole's shrink
constexpr float kHoleSlack = 3.0f;  // pixels
constexpr float kTipSlack = 30.0f;  // the fingertip rests a little under the point and taps down

class Away : public TutorialFixture {
protected:
    // Leaves through the view button `leave` and checks that the guide points back at `back` only; then
    // returns through it and checks that the guide stands on its target again.
    void LeaveAndReturn(const std::string& leave, const std::string& back) {
        const int before = GameData::GuideId();
        SCOPED_TRACE("guide " + std::to_string(before) + ", away through " + leave);
        ASSERT_TRUE(Driver().Tap(MainButtonPath(leave))) << Driver().LastError();
        Run(kSettle);
        nlohmann::ordered_json guide = Guide();
        EXPECT_EQ(guide["shown"], true);
        EXPECT_EQ(guide["mask"], "none") << "a hole in another view than the player's";
        EXPECT_EQ(guide["background"], false) << "the dimming stayed over the view the player chose";
        EXPECT_TRUE(guide["text"].is_null()) << "a card about what is not on the screen";
        ASSERT_EQ(guide["finger"], true) << "nothing shows the way back";
        const glm::vec2 button = AimOf(MainButtonPath(back));
        const glm::vec2 tip = PointOf(guide["finger_at"]);
        EXPECT_NEAR(tip.x, button.x, kTipSlack) << "the finger is not on the way back, " << back;
        EXPECT_NEAR(tip.y, button.y, kTipSlack) << "the finger is not on the way back, " << back;

        ASSERT_TRUE(Driver().Tap(MainButtonPath(back))) << Driver().LastError();
        Run(kSettle);
        guide = Guide();
        // A wash or a piece may have finished meanwhile: the guide that came up then is the one shown.
        ASSERT_TRUE(guide["target"].is_string()) << guide.dump();
        EXPECT_NE(guide["mask"], "none") << "the hole did not come back";
        EXPECT_TRUE(guide["text"].is_string()) << "the card did not come back";
        const glm::vec2 aim = AimOf(guide["target"].get<std::string>());
        const glm::vec2 hole = PointOf(guide["hole"]);
        EXPECT_NEAR(hole.x, aim.x, kHoleSlack) << "the hole is off its target " << guide["target"];
        EXPECT_NEAR(hole.y, aim.y, kHoleSlack) << "the hole is off its target " << guide["target"];
    }
};

TEST_F(Away, EveryGuideOfTheFirstTutorialWaitsForThePlayerWhoWalksAway) {
    Boot();
    Run(0.2f);
    // 104 and 108 ask for the view button itself: leaving is what they want.
    while (!HasFatalFailure() && !HasFailure() && !GameData::GuideFinish()) {
        const int id = GameData::GuideId();
        if (id != 104 && id != 108) {
            Run(kSettle);
            const bool inWash = id <= 103 || id == 109;
            LeaveAndReturn(inWash ? "DisinRightBtn" : "WashBtn", inWash ? "WashBtn" : "DisinRightBtn");
        }
        if (HasFailure()) break;
        if (GameData::GuideId() == id) Advance();
    }
    EXPECT_TRUE(GameData::GuideFinish()) << "the tutorial ends after the walks away";
}

struct CabinetCase {
    int id;
    const char* what;
};

void PrintTo(const CabinetCase& c, std::ostream* os) {
    *os << "guide " << c.id << " (" << c.what << ")";
}

class AwayFromCabinet : public Away, public ::testing::WithParamInterface<CabinetCase> {};

TEST_P(AwayFromCabinet, TheGuidePointsBackAtTheCabinet) {
    ReachGuide(GetParam().id);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(GameData::GuideId(), GetParam().id);
    Run(kSettle);
    LeaveAndReturn("DisinLeftBtn", "CabinetBtn");
}

INSTANTIATE_TEST_SUITE_P(Guides, AwayFromCabinet,
                         ::testing::Values(CabinetCase{111, "open a drawer"}, CabinetCase{114, "sell"}),
                         [](const auto& info) { return "Guide" + std::to_string(info.param.id); });

}  // namespace
}  // namespace tutorial_test
