// Station cameras, the rails' scroll range, the pointer queries and the dump's play sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/play_dump.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "play/basket_item.h"
#include "play/blank_item.h"
#include "play/camera_manager.h"
#include "play/play_fixture.h"
#include "state/game_data.h"
#include "support/game_harness.h"
#include "tables/tableware_data.h"
#include "ui/window_manager.h"

namespace play_test {
namespace {

using ViewTest = PlayFixture;

// Boots the play scene with chosen prefs, drives it by keys, taps and drags, and compares station
// views, camera priorities, rail positions, pointer queries and the JSON dump with fixed values.
// The tests on ViewTest mostly act through the harness's driver, so their input takes the same way
// as a player's, and then read the result from the item manager, the camera manager or a rail's
// container. The PointerQueryTest tests skip the driver and hand events straight to the engine's
// input, asking the game right after. Field of view and scroll extent are also checked as plain
// arithmetic.
TEST_F(ViewTest, KeysSwitchStationsAndSelectTheRailsFirstBasket) {
    BootPlay({{"NulockCabinetBool", "string", "True"}});
    CameraManager* cameras = CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    const TablewareItem* row = TablewareData::Instance().GetItem(101);
    // The basket has to be on the rail before key 3 is pressed, because it is the switch of view
    // that selects the rail's front basket.
    Items().SetBasketToCabinet(row, TablewareType::Normal);

    ASSERT_TRUE(Driver().Key("3"));
    EXPECT_EQ(Items().InterfaceNum(), 3);
    EXPECT_EQ(Items().m_CabintSelectBasket(), Items().CabinetBasket().front());
    EXPECT_TRUE(Items().CabinetBasket().front()->m_OnSelect);
    // A switch must both raise the new station's camera to 1 and put the one it leaves back to 0;
    // with two cameras at 1 the priorities would no longer tell which station is shown.
    EXPECT_EQ(cameras->m_CabinetCamera->Priority(), 1);
    EXPECT_EQ(cameras->m_WashCamera->Priority(), 0);

    ASSERT_TRUE(Driver().Key("2"));
    EXPECT_EQ(Items().InterfaceNum(), 2);
    EXPECT_FALSE(Items().m_DisinSelectBasket()) << "an empty rail has no selection";
    EXPECT_EQ(cameras->m_DisinCamera->Priority(), 1);

    ASSERT_TRUE(Driver().Key("1"));
    EXPECT_EQ(Items().InterfaceNum(), 1);
    EXPECT_EQ(Items().m_WashSelectBasket(), Items().WashBasket().front());
    EXPECT_EQ(cameras->m_WashCamera->Priority(), 1);
    EXPECT_EQ(cameras->m_DisinCamera->Priority(), 0);
}

TEST_F(ViewTest, KeyThreeDoesNothingWhileTheCabinetIsClosed) {
    // Level 2, the cabinet never opened: the main window shows no cabinet button in any view.
    BootPlay({{"GameLevel", "int", "2"}, {"GuideFinishBool", "string", "True"}});
    ASSERT_FALSE(GameData::UnlockCabinet());
    Run(1.0f);
    for (const char* from : {"1", "2"}) {
        SCOPED_TRACE(std::string("from view ") + from);
        ASSERT_TRUE(Driver().Key(from));
        Driver().Frames(2);
        // View, guide and window state are read after the starting key has settled, so the checks
        // compare with what was there just before key 3 rather than with fixed values that depend
        // on the starting view.
        const int view = Items().InterfaceNum();
        const int guide = GameData::GuideId();
        const bool guideShown = WindowManager::Instance().IsWindowOpen("GuideWindow");
        ASSERT_TRUE(Driver().Key("3"));
        Driver().Frames(2);
        EXPECT_EQ(Items().InterfaceNum(), view);
        EXPECT_EQ(GameData::GuideId(), guide) << "guide 111 is not shown";
        EXPECT_EQ(WindowManager::Instance().IsWindowOpen("GuideWindow"), guideShown);
        EXPECT_FALSE(GameData::IsUnlockCabinet()) << "the cabinet tutorial is kept for the cabinet's opening";
        EXPECT_EQ(CameraManager::Instance()->m_CabinetCamera->Priority(), 0);
    }
}

TEST_F(ViewTest, KeysSwitchOnlyThroughTheMainWindow) {
    BootPlay();
    ASSERT_TRUE(Driver().Key("2"));
    ASSERT_EQ(Items().InterfaceNum(), 2);
    WindowManager::Instance().CloseWindow("MainWindow");
    // The driver still has to accept each key here; what must not happen is a change of view,
    // which stays at 2 with the window closed.
    for (const char* key : {"1", "3"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(Driver().Key(key));
        EXPECT_EQ(Items().InterfaceNum(), 2) << "the camera manager has no keys of its own";
    }
}

TEST_F(ViewTest, SwitchingToAWashRailHeadedByALockedBasketKeepsTheSelection) {
    BootPlay();
    ASSERT_TRUE(Driver().Key("1"));
    BasketItem* second = Items().WashBasket()[1].Get();
    // The lock is set after the first switch and before the second, so only the second press of
    // the key meets a locked front basket.
    Items().WashBasket().front()->m_Islock = true;
    Items().SelectBasket(second);
    ASSERT_TRUE(Driver().Key("1"));
    EXPECT_EQ(Items().m_WashSelectBasket(), second);
}

// The scale is the height divided by the height a 9:16 screen of the same width would have, never
// below 1. For 1080 x 2340 that is 2340 / 1920 = 1.21875, and for 720 x 1600 it is 1600 / 1280 =
// 1.25. For 1440 x 1920 the quotient is 1920 / 2560 = 0.75, which is raised to 1.
TEST(CameraManagerFov, WidensOnlyScreensTallerThanNineBySixteen) {
    EXPECT_FLOAT_EQ(CameraManager::FieldOfViewScale(1080, 2340), 1.21875f);
    EXPECT_FLOAT_EQ(CameraManager::FieldOfViewScale(1080, 1920), 1.0f);
    EXPECT_FLOAT_EQ(CameraManager::FieldOfViewScale(1440, 1920), 1.0f);
    EXPECT_FLOAT_EQ(CameraManager::FieldOfViewScale(720, 1600), 1.25f);
}

// From three baskets on, the extent is 0.6 plus 1.25 for each basket past the third: four give
// 1.85 and five give 3.1. Two baskets do not scroll at all. Without a station view the extent is
// 0.6 whatever the count, here nine.
TEST_F(ViewTest, ScrollExtentFollowsTheViewNotTheRail) {
    struct Case {
        StationView view;
        size_t baskets;
        float extent;
    };
    for (const Case& c : {Case{StationView::Wash, 2, 0.0f}, Case{StationView::Wash, 3, 0.6f},
                          Case{StationView::Wash, 5, 3.1f}, Case{StationView::Disin, 5, 3.1f},
                          Case{StationView::Cabinet, 4, 1.85f}, Case{StationView::None, 9, 0.6f}}) {
        SCOPED_TRACE("view " + std::to_string(static_cast<int>(c.view)) + ", " + std::to_string(c.baskets) +
                     " baskets");
        EXPECT_NEAR(BlankItem::ScrollExtent(c.view, c.baskets), c.extent, 1e-5f);
    }
    // The board asks the rail of the view, whichever board it is.
    BootPlay();
    // View 2 belongs to a rail that is empty here, so even the wash board must count zero baskets
    // although its own rail holds two.
    ASSERT_TRUE(Driver().Key("2"));
    ASSERT_TRUE(Items().DisinBasket().empty());
    EXPECT_FLOAT_EQ(Game().m_WashBlank->GetBasketCount(), 0.0f)
        << "the wash rail's two baskets are not asked";
}

TEST_F(ViewTest, RemovingABasketSlidesAScrolledRailBackIntoRange) {
    BootPlay({{"NulockCabinetBool", "string", "True"}});
    // The cabinet view has to be current before the rail is measured, because the scroll range
    // follows the view and not the board.
    ASSERT_TRUE(Driver().Key("3"));
    // Five cabinet baskets of five kinds, as the collections would make them.
    for (int ware : {101, 104, 105, 106, 109})
        ASSERT_TRUE(
            Items().SetBasketToCabinet(TablewareData::Instance().GetItem(ware), TablewareType::Normal));
    ASSERT_EQ(Items().CabinetBasket().size(), 5u);
    BlankItem* rail = Game().m_CabinetBlank.Get();
    engine::Transform* container = rail->Baskets->GetTransform();
    container->SetLocalPosition({rail->Xpos - 3.1f, 0.0f, 0.0f});  // scrolled to the end
    // Five baskets allow 3.1 of scroll and four only 1.85, so taking one away leaves the container
    // 1.25 too far left.
    Items().RemoveCabinetBasket(Items().CabinetBasket().back().Get());
    rail->UpdatePos();
    // UpdatePos does not jump to the limit: it raises AutoMove, and the frames that follow carry
    // the container there and clear the flag, within a quarter of a second.
    EXPECT_TRUE(rail->AutoMove);
    Run(0.25f);
    EXPECT_FALSE(rail->AutoMove);
    EXPECT_NEAR(container->LocalPosition().x, rail->Xpos - 1.85f, 1e-4f);
}

TEST_F(ViewTest, DraggingARailStaysWithinItsScrollRange) {
    struct Case {
        int baskets;
        float extent;  // 0.6 + 1.25 x (n - 3), none for two
    };
    for (const Case& c : {Case{2, 0.0f}, Case{5, 3.1f}}) {
        SCOPED_TRACE(std::to_string(c.baskets) + " baskets");
        NewInstall();
        std::vector<Pref> prefs = {{"BasketNum", "int", std::to_string(c.baskets)}};
        // Baskets from the third on need their own appear flag besides the total in BasketNum; for
        // two baskets this loop adds nothing.
        for (int row = 3; row <= c.baskets; ++row)
            prefs.push_back({std::to_string(row) + "_AppearBool", "string", "True"});
        BootPlay(prefs);
        ASSERT_TRUE(Driver().Key("1"));
        ASSERT_EQ(Items().WashBasket().size(), static_cast<size_t>(c.baskets));
        BlankItem* rail = Game().m_WashBlank.Get();
        const std::string board = rail->GetGameObject()->Path() + "/Board";
        glm::vec2 at;
        ASSERT_TRUE(Driver().ScreenPointOf(board, at)) << Driver().LastError();
        std::vector<float> ends;
        // Each drag covers 3000 pixels in ten moves of 300, far enough to run into the limit on
        // its side, so the container's resting places are the two ends of the range. With two
        // baskets both ends must be Xpos.
        for (float dx : {-3000.0f, 3000.0f}) {
            ASSERT_TRUE(Driver().DownAt(at));
            EXPECT_TRUE(rail->OnDrag);
            for (int step = 1; step <= 10; ++step)
                ASSERT_TRUE(Driver().MoveAt(at + glm::vec2(dx * step / 10.0f, 0.0f)));
            ASSERT_TRUE(Driver().Up());
            // The release is taken up in the next frame, so OnDrag and the position are read only
            // after it.
            Driver().Frames(1);
            EXPECT_FALSE(rail->OnDrag);
            ends.push_back(rail->Baskets->GetTransform()->LocalPosition().x);
        }
        // Sorting puts the leftmost resting place first whichever drag reached it.
        std::sort(ends.begin(), ends.end());
        EXPECT_NEAR(ends[0], rail->Xpos - c.extent, 1e-4f);
        EXPECT_NEAR(ends[1], rail->Xpos, 1e-4f);
    }
}

TEST_F(ViewTest, EveryBasketOfTheFullestWashRailIsReachedByADragAndATap) {
    // Twelve baskets, the most the basket table gives a game, all bought.
    constexpr int kMost = 12;
    std::vector<Pref> prefs = {{"BasketNum", "int", std::to_string(kMost)},
                               {"GuideFinishBool", "string", "True"}};
    // The flags start at row 3 as in the drag test, with an unlock flag added so that no basket is
    // locked and a tap can choose it.
    for (int row = 3; row <= kMost; ++row) {
        prefs.push_back({std::to_string(row) + "_AppearBool", "string", "True"});
        prefs.push_back({std::to_string(row) + "_unlockBool", "string", "True"});
    }
    BootPlay(prefs);
    ASSERT_TRUE(Driver().Key("1"));
    Run(1.0f);
    ASSERT_EQ(Items().WashBasket().size(), static_cast<size_t>(kMost));
    BlankItem* rail = Game().m_WashBlank.Get();
    glm::vec2 board;
    ASSERT_TRUE(Driver().ScreenPointOf(rail->GetGameObject()->Path() + "/Board", board))
        << Driver().LastError();

    // A finger drags the rail a short way at a time towards the later baskets until the next one can be
    // pressed, then taps it.
    for (int i = 0; i < kMost; ++i) {
        SCOPED_TRACE("basket " + std::to_string(i + 1));
        BasketItem* basket = Items().WashBasket()[static_cast<size_t>(i)].Get();
        const std::string path = basket->GetGameObject()->Path();
        glm::vec2 at;
        // The press point is tried before each drag, so a basket already in reach costs none. One
        // drag is five moves of 40 pixels, 200 to the left, and the rail is never moved back
        // between baskets. After 40 drags the loop gives up and the assertion below it reports the
        // basket.
        for (int drag = 0; drag < 40 && !Driver().PressPointOf(path, at); ++drag) {
            ASSERT_TRUE(Driver().DownAt(board));
            for (int step = 1; step <= 5; ++step)
                ASSERT_TRUE(Driver().MoveAt(board + glm::vec2(-40.0f * static_cast<float>(step), 0.0f)));
            ASSERT_TRUE(Driver().Up());
            Driver().Frames(1);
        }
        ASSERT_TRUE(Driver().PressPointOf(path, at)) << Driver().LastError();
        ASSERT_TRUE(Driver().Tap(path)) << Driver().LastError();
        EXPECT_EQ(Items().m_WashSelectBasket(), basket) << "the tap chose it";
    }
    // At the end of its range the rail shows its last basket, not the empty board past it.
    ASSERT_TRUE(Driver().DownAt(board));
    for (int step = 1; step <= 10; ++step)
        ASSERT_TRUE(Driver().MoveAt(board + glm::vec2(-300.0f * static_cast<float>(step), 0.0f)));
    ASSERT_TRUE(Driver().Up());
    Driver().Frames(1);
    glm::vec2 last;
    // For twelve baskets the range is 0.6 + 9 x 1.25 = 11.85. A limit that let the rail run
    // further could push the last basket out of reach, and then no press point would be found.
    EXPECT_TRUE(Driver().PressPointOf(Items().WashBasket().back()->GetGameObject()->Path(), last))
        << Driver().LastError();
}

// Feeds the engine's input directly, one Apply per input frame, and runs no game frame in between.
// What lasts one frame, such as a fresh press, is therefore gone after the next Apply, while a
// held button or finger stays until its up event.
class PointerQueryTest : public PlayFixture {
protected:
    void Apply(const std::vector<engine::InputEvent>& events) { Engine().GetInput().BeginFrame(events); }
    engine::InputEvent Event(engine::InputEvent::Type type, glm::vec2 at) {
        engine::InputEvent e;
        e.type = type;
        e.position = at;
        return e;
    }
};

TEST_F(PointerQueryTest, HandheldWithoutATouchReportsNothing) {
    BootPlay();
    engine::Input& input = Engine().GetInput();
    input.SetDeviceType(engine::DeviceType::Handheld);
    // An empty list is a frame in which nothing happened; with no finger down the position query
    // answers with zeros rather than a mouse position.
    Apply({});
    EXPECT_FALSE(Game().GetClickUp());
    EXPECT_FALSE(Game().GetClick());
    EXPECT_FALSE(Game().GetMove());
    EXPECT_FALSE(Game().GetClickAlways());
    EXPECT_EQ(Game().GetNumPos(), glm::vec3(0.0f));

    Apply({Event(engine::InputEvent::Type::TouchDown, {100.0f, 200.0f})});
    EXPECT_TRUE(Game().GetClick());
    EXPECT_TRUE(Game().GetClickAlways());
    EXPECT_EQ(Game().GetNumPos(), glm::vec3(100.0f, 200.0f, 0.0f));
    // One finger is down, and the double queries need two.
    EXPECT_FALSE(Game().GetDoubleClickAlways());
    Apply({Event(engine::InputEvent::Type::TouchUp, {100.0f, 200.0f})});
    EXPECT_TRUE(Game().GetClickUp());
    input.SetDeviceType(engine::DeviceType::Desktop);
}

TEST_F(PointerQueryTest, MouseQueriesAndScreenHalves) {
    BootPlay();
    // 540 is half of the 1080 pixel width. A press exactly there counts for neither half, so 539
    // is the first column to the left and 541 the first to the right.
    const glm::vec2 middle(540.0f, 1000.0f);
    Apply({Event(engine::InputEvent::Type::PointerDown, middle)});
    EXPECT_TRUE(Game().GetClick());
    EXPECT_TRUE(Game().GetClickAlways());
    EXPECT_FALSE(Game().ClickLeftScreen());
    EXPECT_FALSE(Game().ClickRightScreen());
    EXPECT_FALSE(Game().GetDoubleClick()) << "a mouse has no second finger";
    Apply({Event(engine::InputEvent::Type::PointerMove, {539.0f, 1000.0f})});
    // The half queries follow the held button and its current position, whereas GetClick is true
    // only in the frame of the press.
    EXPECT_TRUE(Game().ClickLeftScreen());
    EXPECT_FALSE(Game().GetClick());
    Apply({Event(engine::InputEvent::Type::PointerUp, {541.0f, 1000.0f})});
    EXPECT_TRUE(Game().GetClickUp());
    EXPECT_FALSE(Game().ClickRightScreen()) << "released: nothing is held";
}

TEST_F(PointerQueryTest, PositionsAreConvertedToTheReferenceScreen) {
    BootPlay();
    engine::Input& input = Engine().GetInput();
    struct Case {
        glm::ivec2 screen;
        float scale;
    };
    // The factor is the larger of 1080 / width and 2340 / height. For 720 x 1600 these are 1.5 and
    // 1.4625, so (100, 300) becomes (150, 450). For 1080 x 1920 the height decides with 1.21875,
    // and the same point becomes (121.875, 365.625).
    for (const Case& c :
         {Case{{1080, 2340}, 1.0f}, Case{{720, 1600}, 1.5f}, Case{{1080, 1920}, 2340.0f / 1920.0f}}) {
        input.SetScreenSize(c.screen);
        Apply({Event(engine::InputEvent::Type::PointerMove, {100.0f, 300.0f})});
        const glm::vec3 p = Game().GetPos();
        EXPECT_NEAR(p.x, 100.0f * c.scale, 1e-3f);
        EXPECT_NEAR(p.y, 300.0f * c.scale, 1e-3f);
        // GetPos also leaves its result in pos, so both must agree after the call.
        EXPECT_EQ(Game().pos, p);
    }
    input.SetScreenSize({1080, 2340});
}

TEST_F(ViewTest, DumpDescribesRailsAndSelection) {
    BootPlay();
    ASSERT_TRUE(Driver().Key("1"));
    nlohmann::json dump = nlohmann::json::object();
    DumpPlayState(dump);
    EXPECT_EQ(dump["view"], 1);
    EXPECT_EQ(dump["prefs"]["GameLevel"], 1);
    EXPECT_EQ(dump["prefs"]["UnlockCabinet"], false);
    ASSERT_EQ(dump["rails"]["wash"].size(), 2u);
    const auto& first = dump["rails"]["wash"][0];
    EXPECT_EQ(first["x"], 0.0);
    EXPECT_EQ(first["selected"], true);
    EXPECT_EQ(first["locked"], false);
    // Neighbouring baskets stand 1.25 apart, the same step by which the scroll range grows per
    // basket.
    EXPECT_EQ(dump["rails"]["wash"][1]["x"], 1.25);
    // A selection is dumped as the path of the chosen basket, or null when its rail has none.
    EXPECT_EQ(dump["selection"]["wash"], first["path"]);
    EXPECT_TRUE(dump["selection"]["disin"].is_null());
    EXPECT_NE(World().FindByPath(first["path"].get<std::string>()), nullptr);
    EXPECT_TRUE(dump["rails"]["cabinet"].empty());
}

TEST_F(ViewTest, TheDumpsDrawerPathsAreWhereAFingerFilesPieces) {
    BootPlay({{"NulockCabinetBool", "string", "True"},
              {"GuideFinishBool", "string", "True"},
              {"CabinetGuideFinishBool", "string", "True"},
              {"IsUnlockCabinetBool", "string", "True"}});
    const TablewareItem* row = TablewareData::Instance().GetItem(101);
    for (int piece = 0; piece < 6; ++piece)
        Items().SetBasketToCabinet(row, TablewareType::Normal);
    ASSERT_TRUE(Driver().Key("3"));
    Run(2.5f);  // the camera settles on the cabinet: before that the drawers are still off the screen

    nlohmann::json dump;
    DumpPlayState(dump);
    const nlohmann::json& drawer = dump["drawers"][0];
    ASSERT_EQ(drawer["kind"], "disc");
    ASSERT_TRUE(Driver().Tap(drawer["path"].get<std::string>())) << Driver().LastError();
    Run(1.0f);
    // The slot paths come from the dump taken before the drawer was tapped, and they are copied
    // out because the same JSON object is filled again below.
    std::vector<std::string> slots;
    for (const auto& path : drawer["slot_paths"])
        slots.push_back(path.get<std::string>());
    ASSERT_GE(slots.size(), 3u);
    ASSERT_TRUE(Driver().Tap(slots[0])) << Driver().LastError();
    // The tap files one piece in the first slot and the slide one in each of the next two, which
    // makes the three counted at the end.
    ASSERT_TRUE(Driver().Slide({slots[1], slots[2]})) << Driver().LastError();
    Run(0.5f);
    DumpPlayState(dump);
    EXPECT_EQ(dump["drawers"][0]["filled"], 3);
}

}  // namespace
}  // namespace play_test
