// The three tutorials played through the real event system on the authored play scene, and restarts in
// the middle of the first one.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/analytics.h"
#include "play/game_manager.h"
#include "state/game_data.h"
#include "state/game_data_manager.h"
#include "stations/cabint.h"
#include "stations/cabint_item.h"
#include "stations/drawer_item.h"
#include "tutorial/guide_event.h"
#include "tutorial/tutorial_fixture.h"
#include "ui/window_manager.h"

namespace tutorial_test {
namespace {

using Walk = TutorialFixture;

// What each guide of the first-play tutorial shows, as the dump reports it.
struct Shown {
    int id;
    std::string target;  // the end of the target's path
    std::string mask;
    bool background;
    std::string fingerState;  // empty: no finger (a card that asks the player to wait)
};

// The length check comes first because the subtraction is unsigned: a tail longer than the string
// would wrap to a huge start position and make compare throw.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void ExpectShows(const nlohmann::ordered_json& guide, const Shown& want) {
    SCOPED_TRACE("guide " + std::to_string(want.id));
    EXPECT_EQ(guide["id"], want.id);
    EXPECT_EQ(guide["shown"], true);
    ASSERT_TRUE(guide["target"].is_string()) << guide.dump();
    EXPECT_TRUE(EndsWith(guide["target"].get<std::string>(), want.target)) << guide["target"];
    EXPECT_EQ(guide["mask"], want.mask);
    EXPECT_EQ(guide["background"], want.background);
    EXPECT_EQ(guide["finger"], !want.fingerState.empty());
    if (!want.fingerState.empty()) {
        EXPECT_EQ(guide["finger_state"], want.fingerState);
    }
    EXPECT_TRUE(guide["text"].is_string() && !guide["text"].get<std::string>().empty());
}

TEST_F(Walk, FirstPlayTutorialFrom101ToTheUnlockedDishwasher) {
    Boot({{"GoldNum", "int", "5000"}});
    ASSERT_NE(GuideEvent::Instance(), nullptr) << "the play scene holds the tutorial";
    EXPECT_EQ(Guide()["shown"], true) << "play start opens the guide window";
    EXPECT_EQ(Guide()["mask"], "none") << "and it opens empty";

    const std::vector<Shown> script = {
        {101, "Washers/Washer1", "circle", false, "手指点击"},
        {102, "Washers/Washer1", "circle", false, ""},
        {103, "Washers/Washer1", "circle", false, "手指点击"},
        {104, "DisinRightBtn", "circle", true, "手指点击"},
        {105, "Machine1/Port2", "rect", true, "手指移动"},
        {106, "Machine1/Port1", "rect", false, ""},
        {107, "Machine1/Port1", "rect", true, "手指点击"},
        {108, "WashBtn", "circle", true, "手指点击"},
        {109, "Washers/Washer2", "circle", true, "手指点击"},
    };
    Advance();  // 100 ms after the window opened
    for (const Shown& step : script) {
        ASSERT_EQ(GameData::GuideId(), step.id) << "the walk stopped before guide " << step.id;
        ExpectShows(Guide(), step);
        ExpectCardAndHandOnScreen(step.id);
        if (step.id == 102) {
            EXPECT_FALSE(GameData::IsFirstGame()) << "the first wash clears IsFirstGame";
        }
        Advance();
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_TRUE(GameData::GuideFinish());
    EXPECT_EQ(Guide()["shown"], false) << "the finished tutorial hides its window";
    EXPECT_NE(WindowManager::Instance().FindWindow("GuideWindow"), nullptr) << "hidden, not destroyed";
    bool reported = false;
    for (const engine::ProgressionEvent& e : Engine().GetAnalytics().Sent())
        reported = reported || (e.type == "FirstDisin" && e.name == "FirstDisin");
    EXPECT_TRUE(reported) << "the first disinfection is reported";

    // The next start leaves the finished tutorial alone.
    Shutdown();
    Boot();
    Run(0.3f);
    EXPECT_EQ(WindowManager::Instance().FindWindow("GuideWindow"), nullptr);
}

// A restart in the middle of the first tutorial: the window opens empty, and play goes on from the guide
// the tutorial had reached.
struct RestartCase {
    // The guide at which the first run is cut off.
    int stopAt;
    // With 0 the stored id stays at stopAt although nothing is drawn: {102, 0, 103} expects id
    // 102, an empty window, and then 103 after the action.
    int shownAfterRestart;  // the guide shown without any action, 0 for none
    int next;               // the guide the next matching action shows
};

class Restart : public TutorialFixture, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(Restart, ContinuesFromTheStoredGuide) {
    const RestartCase c = GetParam();
    Boot({{"GoldNum", "int", "5000"}});
    // The bound of 109 ends the loop if the wanted guide is never met; the assert after it then
    // reports the miss.
    while (GameData::GuideId() != c.stopAt && GameData::GuideId() < 109) {
        Advance();
        // Advance reports its failures without stopping the test, so any failure, fatal or not,
        // ends the walk here.
        ASSERT_FALSE(::testing::Test::HasFailure());
    }
    ASSERT_EQ(GameData::GuideId(), c.stopAt);

    Shutdown();
    Boot();
    Run(0.3f);
    EXPECT_EQ(Guide()["shown"], true) << "the unfinished tutorial opens its window again";
    // The id is the stored progress and not proof that a guide is visible; the branches below
    // check the window itself.
    EXPECT_EQ(GameData::GuideId(), c.shownAfterRestart ? c.shownAfterRestart : c.stopAt);
    if (c.shownAfterRestart == 0) {
        EXPECT_EQ(Guide()["mask"], "none");
        EXPECT_EQ(Guide()["finger"], false);
        EXPECT_TRUE(Guide()["text"].is_null());
    } else {
        EXPECT_EQ(Guide()["id"], c.shownAfterRestart);
        EXPECT_EQ(Guide()["mask"], "circle");
    }
    // Play on: the stored guide's own action (for 102 a new wash: its start matches no guide).
    if (c.stopAt == 102) {
        // The same wait as Advance makes at guide 101 before its tap on this washer. The tap only
        // starts a wash; Advance below then waits for it to finish, and that completion is what
        // leads from 102 to 103.
        Run(2.2f);
        ASSERT_TRUE(Driver().Tap(WasherPath(0))) << Driver().LastError();
        ASSERT_EQ(GameData::GuideId(), 102) << "a wash start at 102 matches no step";
    }
    // Played without an id to aim for: Advance picks the action from the stored id, so this works
    // only if the restart kept it.
    Advance();
    EXPECT_EQ(GameData::GuideId(), c.next);
    EXPECT_EQ(Guide()["id"], c.next);
}

// The stop guide names each case, as in StoppedAt101, so no two cases may share a stopAt: test
// names have to be unique.
INSTANTIATE_TEST_SUITE_P(FirstTutorial, Restart,
                         ::testing::Values(RestartCase{101, 101, 102}, RestartCase{102, 0, 103},
                                           RestartCase{104, 0, 105}),
                         [](const auto& info) { return "StoppedAt" + std::to_string(info.param.stopAt); });

TEST_F(Walk, SecondMachineHintUntilTheFirstMoveWithTheArrows) {
    ReachSecondMachineHint();
    // The helper's asserts end only the helper, so the test must stop itself before relying on
    // guide 110.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(GameDataManager::GetBool("614_unlock", false)) << "the hold bought machine 614";

    // One copy serves all four checks, as nothing runs between them.
    const nlohmann::ordered_json hint = Guide();
    EXPECT_EQ(hint["id"], 110);
    EXPECT_EQ(hint["shown"], true) << "the unlock opens the guide window for the hint";
    EXPECT_EQ(hint["mask"], "circle");
    EXPECT_EQ(hint["target"], "DisinStation/rightBtn");

    // The arrow is wholly on screen: a press at its own point reaches it.
    ASSERT_TRUE(Driver().Tap("DisinStation/rightBtn")) << Driver().LastError();
    EXPECT_TRUE(GameData::UnlockDisin2());
    Run(0.1f);
    // Here the window is gone altogether, unlike the end of the first-play tutorial, which leaves
    // it hidden but still findable.
    EXPECT_EQ(WindowManager::Instance().FindWindow("GuideWindow"), nullptr) << "the first move ends the hint";
    // With the window gone a step has nobody to tell: it is lost.
    GuideEvent::Instance()->PutInCabinet();
    EXPECT_EQ(GameData::GuideId(), 110);
}

// Makes the gestures itself instead of calling AdvanceCabinet, with the game's state checked after
// each of them: the drawer count, the cabinet's open flag, the gold and the guide.
TEST_F(Walk, CabinetTutorialFrom111ToTheFirstSale) {
    StartCabinetTutorial();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(GameData::IsUnlockCabinet());
    EXPECT_EQ(Guide()["id"], 111);
    EXPECT_EQ(Guide()["shown"], true);
    EXPECT_EQ(Guide()["target"], DrawerPath(0));
    EXPECT_EQ(Guide()["mask"], "rect");
    // The camera has to arrive at the cabinet before the drawer can be pressed where it is drawn.
    Run(2.2f);

    ASSERT_TRUE(Driver().Tap(DrawerPath(0))) << Driver().LastError();
    EXPECT_EQ(Guide()["id"], 112);
    EXPECT_TRUE(EndsWith(Guide()["target"].get<std::string>(), "Drawer1/Tray/Slots"));
    Run(1.0f);

    // The same drawer is followed to the end of the test: filled by the slide, named by guide 114
    // through its sell button, and emptied by the sale.
    DrawerItem& drawer = *GameManager::Instance()->Cabinet->Drawers.at(0);
    std::vector<std::string> slots;
    for (int i = 0; i < 8; ++i)
        slots.push_back(drawer.FirstObj.at(static_cast<size_t>(i))->m_collider->Path());
    ASSERT_TRUE(Driver().Slide(slots)) << Driver().LastError();
    // Asserted and not merely expected, since the later steps sell what this slide filed.
    ASSERT_EQ(drawer.SpaceNum, 8) << "the slide filed eight plates";
    EXPECT_EQ(Guide()["id"], 113);
    EXPECT_EQ(Guide()["mask"], "clone") << "a copy of the close button in front";
    EXPECT_TRUE(EndsWith(Guide()["target"].get<std::string>(), "CloseCabtinBtn"));

    ASSERT_TRUE(Driver().Tap(MainButtonPath("CloseCabtinBtn"))) << "the copy lets the tap through";
    EXPECT_FALSE(GameManager::Instance()->Cabinet->isOpen);
    EXPECT_EQ(Guide()["id"], 114);
    EXPECT_EQ(Guide()["target"], drawer.SellBtn->Path()) << "the sell button of the drawer just filled";
    EXPECT_EQ(Guide()["mask"], "circle") << "a scene button is ringed, not copied";
    Run(1.0f);

    // Read just before the tap, so the comparison sees the sale's own gain; the amount isn't
    // fixed, only that it is above zero.
    const int gold = GameData::GoldNum();
    ASSERT_TRUE(Driver().Tap(drawer.SellBtn->Path())) << Driver().LastError();
    ASSERT_GT(GameData::GoldNum(), gold) << "a tap on the sell button sells the drawer";
    EXPECT_EQ(drawer.SpaceNum, 0) << "and empties it";
    EXPECT_TRUE(GameData::CabinetGuideFinish());
    EXPECT_EQ(Guide()["shown"], false);

    // The cabinet tutorial does not start again on the next visit.
    ASSERT_TRUE(Driver().Key("3"));
    // The id stays at the last guide instead of going back to 111, and the window stays hidden.
    EXPECT_EQ(GameData::GuideId(), 114);
    EXPECT_EQ(Guide()["shown"], false);
}

}  // namespace
}  // namespace tutorial_test
