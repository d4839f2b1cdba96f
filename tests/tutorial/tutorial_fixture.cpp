/*
 * Plays the real game from the test side: each step looks up the guide id held in GameData and
 * performs the tap, hold, slide or wait that moves the game past it. ReachGuide boots a fitting
 * start state and repeats those steps until the wanted guide is up. Presses go to object paths
 * looked up in the live scene, so the game must be booted before a path is asked for. Failures are
 * recorded through gtest, and the stepping loops watch for them in order to end. The remaining
 * functions turn scene objects into screen points and boxes, for aiming and for checking that the
 * card and hand are well placed.
 */
#include "tutorial/tutorial_fixture.h"

#include <gtest/gtest.h>

#include "app/guide_dump.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/graphic.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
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
#include "tables/tableware_data.h"
#include "tables/tableware_kinds.h"
#include "tutorial/guide_event.h"
#include "tutorial/guide_window.h"
#include "tutorial/rect_guidance_controller.h"
#include "tutorial/testui.h"
#include "ui/main_window.h"
#include "ui/window_manager.h"

namespace tutorial_test {

namespace {

// Runs frames until the condition holds, at most `seconds` of game time; whether it came to hold.
template <class Condition>
bool RunUntil(scullery::AutomationDriver& driver, float seconds, Condition done) {
    // The condition is tested before each frame, so one that already holds costs no game time. A
    // limit of 30 seconds is 1800 frames at 60 a second.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i)
        driver.Frames(1);
    // Asked once more, so that a condition met by the very last frame still counts.
    return done();
}

// Null without a washer machine in the scene. WasherPath and Advance dereference the result at
// once, so they need the play scene to be up.
DishwasherItem* Washer(int index) {
    WasherMachine* machine = WasherMachine::Instance();
    return machine ? machine->Washers.at(static_cast<size_t>(index)).Get() : nullptr;
}

SterilizerItem* Port(int line, int index) {
    return testing_support::ThePlay().SterilizerDic().at(line).at(static_cast<size_t>(index)).Get();
}

// The drawer whose own path begins the given path; rfind with position 0 is a "starts with" test.
// A target inside a drawer, such as its Tray/Slots node, therefore finds that drawer, while an
// empty path or a main window button gives null.
DrawerItem* DrawerAt(const std::string& path) {
    for (const auto& drawer : GameManager::Instance()->Cabinet->Drawers)
        if (drawer && path.rfind(drawer->GetGameObject()->Path(), 0) == 0) return drawer.Get();
    return nullptr;
}

constexpr float kSlack = 0.5f;  // pixels to spare for rounding

// Whether the corners lie inside the safe area.
template <class Corners>
void ExpectInside(const Corners& corners, const engine::SafeArea& a, const std::string& what) {
    for (const auto& c : corners) {
        EXPECT_GE(c.x, a.x - kSlack) << what;
        EXPECT_GE(c.y, a.y - kSlack) << what;
        EXPECT_LE(c.x, a.x + a.width + kSlack) << what;
        EXPECT_LE(c.y, a.y + a.height + kSlack) << what;
    }
}

}  // namespace

glm::vec2 PointOf(const nlohmann::ordered_json& pair) {
    // Anything but a pair of two becomes a point a million pixels off screen, so a missing value
    // can't pass for a real position near the origin.
    return pair.is_array() && pair.size() == 2 ? glm::vec2(pair[0].get<float>(), pair[1].get<float>())
                                               : glm::vec2(-1.0e6f);
}

std::vector<glm::vec3> BoxOnScreen(const engine::GameObject& go) {
    std::vector<glm::vec3> corners;
    const auto* box = go.GetComponent<engine::BoxCollider>();
    // No collider gives an empty list, which PressedShapeOnScreen takes as the sign to look at the
    // children.
    if (!box) return corners;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the side on x, y and z. For i = 5 (binary 101) the sign
        // is (0.5, -0.5, 0.5), and 0 to 7 give each corner once.
        const glm::vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        // The corner is built in the collider's local space and transformed afterwards, so the
        // object's rotation and scale count.
        const glm::vec3 world = go.GetTransform()->TransformPoint(box->center + sign * box->size);
        corners.push_back(engine::Camera::Main()->WorldToScreenPoint(world));
    }
    return corners;
}

ScreenBox PressedShapeOnScreen(const engine::GameObject& go) {
    ScreenBox shape;
    for (const glm::vec3& c : BoxOnScreen(go))
        shape.Add(glm::vec2(c));
    // A fresh ScreenBox has min above max, so min.x <= max.x means something was added. An
    // object's own box ends the search, even if the object is inactive; only without one does
    // being inactive give an empty shape.
    if (shape.min.x <= shape.max.x || !go.ActiveInHierarchy()) return shape;
    for (const auto& child : go.Children())
        if (child->ActiveInHierarchy()) {
            const ScreenBox part = PressedShapeOnScreen(*child);
            // An empty part must be skipped: adding its min of 1e9 and max of -1e9 would stretch
            // the whole shape to those values.
            if (part.min.x <= part.max.x) {
                shape.Add(part.min);
                shape.Add(part.max);
            }
        }
    return shape;
}

// Where a finger aims at the object: the driver's point (the middle of its collider or rectangle); a node
// that takes no press itself, such as a drawer's row of slots, is aimed at the middle of what its shown
// children take on screen.
glm::vec2 AimOf(const std::string& path) {
    engine::GameObject* go = engine::Engine::Get().GetWorld().FindByPath(path);
    if (!go) return glm::vec2(-1.0e6f);
    glm::vec2 aim;
    if (scullery::FindScreenPoint(*go, aim)) return aim;
    const ScreenBox shape = PressedShapeOnScreen(*go);
    return shape.min.x <= shape.max.x ? (shape.min + shape.max) * 0.5f
                                      : glm::vec2(testui::ScreenPointOf(*go));
}

nlohmann::ordered_json TutorialFixture::Guide() const {
    nlohmann::ordered_json dump;
    // Each call takes a new snapshot. A result kept in a variable doesn't follow the game, so ask
    // again after every action.
    DumpGuide(dump);
    return dump["guide"];
}

std::string TutorialFixture::WasherPath(int index) {
    return Washer(index)->GetGameObject()->Path();
}

std::string TutorialFixture::PortPath(int line, int index) {
    return Port(line, index)->GetGameObject()->Path();
}

std::string TutorialFixture::MainButtonPath(const std::string& field) {
    const auto* window = WindowManager::Instance().FindWindow<MainWindow>("MainWindow");
    if (!window) return {};
    // A name not compared here falls through to the close button. The result is empty when the
    // main window isn't found or the button reference is unset.
    const engine::Ref<engine::Button>* button = field == "WashBtn"         ? &window->m_WashBtn
                                                : field == "DisinRightBtn" ? &window->m_DisinRightBtn
                                                : field == "CabinetBtn"    ? &window->m_CabinetBtn
                                                : field == "DisinLeftBtn"  ? &window->m_DisinLeftBtn
                                                                           : &window->m_CloseCabtinBtn;
    return button->Get() ? button->Get()->GetGameObject()->Path() : std::string();
}

std::string TutorialFixture::DrawerPath(int index) {
    return GameManager::Instance()->Cabinet->Drawers.at(static_cast<size_t>(index))->GetGameObject()->Path();
}

int TutorialFixture::Advance() {
    // Read before the action, because the action itself normally changes the guide.
    const int id = GameData::GuideId();
    scullery::AutomationDriver& d = Driver();
    switch (id) {
        case 0:
            // No guide is up yet. These 12 frames outlast the short delay between the window
            // opening and guide 101.
            Run(0.2f);
            break;
        case 101:
            Run(2.2f);  // the wash view selects the first basket meanwhile
            EXPECT_TRUE(d.Tap(WasherPath(0))) << d.LastError();
            break;
        case 102:
            // Guide 102 asks for no press, so the step only waits for the first washer to finish.
            EXPECT_TRUE(RunUntil(d, 30.0f, [] { return Washer(0)->m_AfterUse; })) << "the wash completes";
            break;
        case 103:
            EXPECT_TRUE(d.Tap(WasherPath(0))) << d.LastError();
            break;
        case 104:
            EXPECT_TRUE(d.Tap(MainButtonPath("DisinRightBtn"))) << d.LastError();
            Run(2.2f);  // the camera's blend to the disinfection view
            break;
        case 105:
            EXPECT_TRUE(d.Tap(PortPath(1, 0))) << d.LastError();
            break;
        case 106:
            EXPECT_TRUE(RunUntil(d, 30.0f, [] { return Port(1, 0)->m_AfterUse; })) << "the piece is done";
            break;
        case 107:
            EXPECT_TRUE(d.Tap(PortPath(1, 0))) << d.LastError();
            break;
        case 108:
            EXPECT_TRUE(d.Tap(MainButtonPath("WashBtn"))) << d.LastError();
            Run(2.2f);
            break;
        case 109:
            // The second washer (index 1) takes a press held for 2.2 seconds, where the earlier
            // guides take a tap.
            EXPECT_TRUE(d.Hold(WasherPath(1), 2.2f)) << d.LastError();
            break;
        default:
            // The recorded failure also ends the loop in ReachGuide, which would otherwise call
            // this again with the same id.
            ADD_FAILURE() << "no action for guide " << id;
    }
    return id;
}

void TutorialFixture::PutOnCabinetRail(Tableware kind, int pieces) {
    const TablewareItem* piece = nullptr;
    // The loop runs through the whole table, but the test on piece keeps the first matching row.
    for (const TablewareItem& row : TablewareData::Instance().GetAllItem())
        if (!piece && TablewareKindOfName(row.Name) == kind) piece = &row;
    ASSERT_NE(piece, nullptr);
    for (int i = 0; i < pieces; ++i)
        testing_support::ThePlay().SetBasketToCabinet(piece, TablewareType::Normal);
}

void TutorialFixture::StartCabinetTutorial(const std::vector<Pref>& prefs) {
    std::vector<Pref> all = {{"GuideFinishBool", "string", "True"},
                             {"FirstGameBool", "string", "False"},
                             {"NulockCabinetBool", "string", "True"}};
    all.insert(all.end(), prefs.begin(), prefs.end());
    Boot(all);
    Run(0.3f);
    // Eight pieces match the eight slots that the slide for guide 112 passes over.
    PutOnCabinetRail(Tableware::disc, 8);
    // A failed ASSERT inside PutOnCabinetRail returns only from that function, so it has to be
    // checked here to stop this one too.
    ASSERT_FALSE(HasFatalFailure());
    // The cabinet button is offered in the disinfection view.
    ASSERT_TRUE(Driver().Tap(MainButtonPath("DisinRightBtn"))) << Driver().LastError();
    Run(2.2f);
    ASSERT_TRUE(Driver().Tap(MainButtonPath("CabinetBtn"))) << Driver().LastError();
    // Guide 111 is up right after the tap, while the camera may still be moving; AdvanceCabinet
    // waits for it before pressing.
    ASSERT_EQ(GameData::GuideId(), 111);
}

int TutorialFixture::AdvanceCabinet() {
    const int id = GameData::GuideId();
    scullery::AutomationDriver& d = Driver();
    // Taken before any press, since the target changes with the guide. A target that isn't a
    // string becomes an empty path.
    const std::string target = Guide()["target"].is_string() ? Guide()["target"].get<std::string>() : "";
    DrawerItem* drawer = DrawerAt(target);
    switch (id) {
        case 111:
            Run(2.2f);  // the camera comes to the cabinet
            EXPECT_TRUE(d.Tap(target)) << d.LastError();
            break;
        case 112: {
            Run(1.0f);  // the drawer slides out
            if (!drawer) {
                ADD_FAILURE() << "guide 112 rings no drawer: " << target;
                break;
            }
            std::vector<std::string> slots;
            for (int i = 0; i < 8; ++i)
                slots.push_back(drawer->FirstObj.at(static_cast<size_t>(i))->m_collider->Path());
            EXPECT_TRUE(d.Slide(slots)) << d.LastError();
            break;
        }
        case 113:
            // Pressed by the main window's own button path, not by the guide's target.
            EXPECT_TRUE(d.Tap(MainButtonPath("CloseCabtinBtn"))) << d.LastError();
            break;
        case 114:
            Run(1.0f);
            EXPECT_TRUE(d.Tap(target)) << d.LastError();
            break;
        default:
            ADD_FAILURE() << "no cabinet action for guide " << id;
    }
    return id;
}

void TutorialFixture::ReachSecondMachineHint() {
    // With 612 and 613 already unlocked and 20000 gold in hand, machine 614 is the one left to buy
    // below.
    Boot({{"GuideFinishBool", "string", "True"},
          {"FirstGameBool", "string", "False"},
          {"GoldNum", "int", "20000"},
          {"612_unlockBool", "string", "True"},
          {"613_unlockBool", "string", "True"}});
    Run(0.3f);
    // Proves that the window seen later comes from the purchase and not from the start.
    ASSERT_EQ(WindowManager::Instance().FindWindow("GuideWindow"), nullptr) << "no tutorial at this start";
    ASSERT_TRUE(Driver().Tap(MainButtonPath("DisinRightBtn"))) << Driver().LastError();
    Run(2.2f);
    // The centre of the lock's collider lies behind a port of its line on screen: press the lock's upper
    // edge, which stands clear of the ports.
    engine::GameObject* lock = World().FindByPath("DisinStation/DisinMachine/Machine4/m_Lock");
    ASSERT_NE(lock, nullptr);
    const glm::vec3 edge = engine::Camera::Main()->WorldToScreenPoint(
        lock->GetTransform()->TransformPoint(glm::vec3(0.0f, 0.45f, 0.3f)));
    // The press needs a chosen screen point instead of an object path, so the hold is made of a
    // press, 2.2 seconds of frames and a release.
    ASSERT_TRUE(Driver().DownAt(glm::vec2(edge)));
    Run(2.2f);
    ASSERT_TRUE(Driver().Up());
    ASSERT_EQ(GameData::GuideId(), 110) << "the hold bought machine 614 and opened the hint";
}

void TutorialFixture::ReachGuide(int id) {
    // Guide 110 lies on neither walk and needs its own start state, so it is handled before the
    // range test below.
    if (id == 110) {
        ReachSecondMachineHint();
        return;
    }
    if (id >= 111) {
        StartCabinetTutorial();
        // HasFailure also covers a failed EXPECT, such as a missed tap. Without it a guide that
        // never moves on would keep this loop running. For guide 111 the body doesn't run at all.
        while (!HasFatalFailure() && !HasFailure() && GameData::GuideId() < id)
            AdvanceCabinet();
        return;
    }
    Boot();
    // Stops at the wanted guide, or at 109, the last of the first tutorial. ReachGuide(103) makes
    // three steps from a fresh start: from 0, 101 and 102.
    while (!HasFatalFailure() && !HasFailure() && GameData::GuideId() != id && GameData::GuideId() < 109)
        Advance();
}

void TutorialFixture::ExpectCardAndHandOnScreen(int id) {
    SCOPED_TRACE("card and hand of guide " + std::to_string(id));
    const auto* window = WindowManager::Instance().FindWindow<GuideWindow>("GuideWindow");
    const GuideInfo* info = GuideEvent::Instance() ? GuideEvent::Instance()->GetGuideInfo(id) : nullptr;
    ASSERT_TRUE(window && info && info->trans.Get());
    const engine::SafeArea safe = Engine().GetInput().GetSafeArea();
    if (const engine::Image* card = window->dialogBgSprite.Get();
        card && card->GetGameObject()->ActiveSelf()) {
        // The checks below read corner 0 as the low x and y, corner 1 as the high y and corner 2
        // as the high x and y, in the same pixels as the safe area.
        const auto b = card->GetGameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
        ExpectInside(b, safe, "the card");
        // Nor does it cover the heads-up bars, the gold and the view buttons (the bars' two bands).
        if (const engine::GameObject* bars = World().FindByPath("RFramework/UGUI/UIRoot/MainWindow/Bars"))
            for (size_t i = 0; i < 2 && i < bars->Children().size(); ++i) {
                const auto* band = bars->Children()[i]->GetComponent<engine::RectTransform>();
                const auto r = band->GetWorldCorners();
                // Only heights are compared, so a band counts as spanning the full width. Two
                // ranges overlap when each begins before the other ends; a card top at 300.2
                // against a band bottom at 300.0 passes, being within the half pixel of slack.
                const bool overlaps = b[0].y < r[1].y - kSlack && r[0].y < b[1].y - kSlack;
                EXPECT_FALSE(overlaps) << "the card lies over a bar of the main window";
            }
        // Nor over the box hole, which lights the whole of what the guide points at.
        if (const RectGuidanceController* rect = window->rectMask.Get();
            rect && rect->GetGameObject()->ActiveInHierarchy() && rect->target) {
            const auto h = rect->target->GetWorldCorners();
            // Here both axes must overlap, since a card beside the hole is fine.
            const bool overlaps = b[0].x < h[2].x - kSlack && h[0].x < b[2].x - kSlack &&
                                  b[0].y < h[1].y - kSlack && h[0].y < b[1].y - kSlack;
            EXPECT_FALSE(overlaps) << "the card covers part of the lit hole";
        }
        const glm::vec3 target = testui::ScreenPointOf(*info->trans.Get());
        const bool covers = target.x > b[0].x && target.x < b[2].x && target.y > b[0].y && target.y < b[2].y;
        EXPECT_FALSE(covers) << "the card covers its target at " << target.x << ", " << target.y;
    }
    const engine::GameObject* finger = window->fingerObj.Get();
    ASSERT_NE(finger, nullptr);
    // Children are checked whether or not they are shown; those without a RectTransform are passed
    // over.
    for (const auto& hand : finger->Children())
        if (const auto* rect = hand->GetComponent<engine::RectTransform>())
            ExpectInside(rect->GetWorldCorners(), safe, "the hand");
}

}  // namespace tutorial_test
