/*
 * Exercises the interface layer through a running engine: canvas scaling, rectangle layout, point
 * conversion, draw order and raycasts, then the button, toggle and slider. The fixture builds one
 * scaled root canvas, and the tests hang nodes below it and compare their corners in screen
 * pixels, counted from the bottom left. Unless a test changes the screen it is 1080x2340, where
 * one canvas unit is one pixel. Layout and draw lists are brought up to date by Refresh, so it
 * runs between a change and the reading of its result. Clicks go in as input events through a
 * whole frame.
 */
#include "platform/ui.h"

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pointer.h"
#include "support/engine_fixture.h"

namespace {

using engine::CanvasScaler;
using engine::GameObject;
using engine::InputEvent;
using engine::RectTransform;

// A failure is reported at the lines in here, not at the caller, so tests that loop over a table
// add a SCOPED_TRACE to tell their cases apart.
void ExpectNear(glm::vec2 a, glm::vec2 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// The root carries the canvas, its scaler and a rectangle of its own, which the nodes below anchor
// to. The world keeps all of them; the members are plain pointers for tests to adjust.
class UiTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvasObject = World().CreateObject("UIRoot");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
        canvasObject->AddComponent<RectTransform>();
    }
    void Screen(int w, int h) { Engine().GetInput().SetScreenSize({w, h}); }
    // Without a parent the node goes directly under the root canvas. Only the rectangle is added,
    // so a node draws nothing and cannot be hit until the test gives it a graphic.
    RectTransform* Node(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = (parent ? parent : canvasObject)->AddChild(name);
        return go->AddComponent<RectTransform>();
    }
    // Bottom-left and top-right corners in screen pixels, after the layout.
    std::pair<glm::vec2, glm::vec2> Corners(const RectTransform* rect) {
        Engine().Ui().Refresh();
        // The corners run around the rectangle from the bottom left, so 0 and 2 are opposite each
        // other. For a turned node these two would no longer be its lowest and highest points.
        const std::array<glm::vec3, 4> c = rect->GetWorldCorners();
        return {glm::vec2(c[0]), glm::vec2(c[2])};
    }
    void Click(glm::vec2 p) {
        InputEvent down;
        down.type = InputEvent::Type::PointerDown;
        down.position = p;
        // The release is a copy of the press, so both share one position, and both arrive in the
        // same frame.
        InputEvent up = down;
        up.type = InputEvent::Type::PointerUp;
        Engine().RunFrame(1.0f / 60.0f, {down, up});
    }

    GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

TEST_F(UiTest, TheScaleFactorFollowsTheScreenAgainstTheReferenceResolution) {
    struct Case {
        glm::vec2 screen;
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float expected;
    };
    using M = CanvasScaler::ScreenMatchMode;
    // Matching 0 follows the width and 1 the height. Expand takes the smaller of the two ratios:
    // 720x1600 gives 0.667 by width and 0.684 by height, so 0.667. Shrink takes the larger. In the
    // blended case a plain average would give 1.25, while the log-space one gives 1.
    const std::vector<Case> cases = {
        {{1080, 2340}, M::MatchWidthOrHeight, 0.0f, 1.0f},
        {{540, 1170}, M::MatchWidthOrHeight, 1.0f, 0.5f},
        {{720, 2340}, M::MatchWidthOrHeight, 0.0f, 720.0f / 1080.0f},
        {{720, 2340}, M::MatchWidthOrHeight, 1.0f, 1.0f},
        {{2160, 1170}, M::MatchWidthOrHeight, 0.5f, 1.0f},  // log-space blend of 2 and 0.5
        {{1080, 1920}, M::Expand, 0.0f, 1920.0f / 2340.0f},
        {{720, 1600}, M::Expand, 0.0f, 720.0f / 1080.0f},
        {{1080, 1920}, M::Shrink, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        // The screen size is passed in directly, so no layout has to run between the cases.
        EXPECT_NEAR(scaler->ScaleFactor(c.screen), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(UiTest, AnchorsPivotAndSizePlaceTheRectangleOnScreen) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        glm::vec2 bottomLeft, topRight;  // on a 1080x2340 screen
    };
    // The anchors span an area of the parent, sizeDelta is added to its size, and the position
    // moves the pivot. Top-right: the pivot lands on (1080 - 10, 2340 - 20) = (1070, 2320), and
    // 200x100 extends left and down from there. Stretched: the area is 1080x1170, and a delta of
    // -20 leaves a margin of 10 on each side.
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 60}, {0, 0}, {490, 1140}, {590, 1200}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}, {870, 2220}, {1070, 2320}},
        {"pivot bottom-left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 60},
         {10, 0},
         {550, 1170},
         {650, 1230}},
        {"stretched", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10}, {1070, 1160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rect = Node(c.name);
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->sizeDelta = c.sizeDelta;
        rect->SetAnchoredPosition(c.position);
        const auto [bl, tr] = Corners(rect);
        ExpectNear(bl, c.bottomLeft);
        ExpectNear(tr, c.topRight);
    }
}

TEST_F(UiTest, AMaximumAspectNarrowsAStretchedNodeToACentredColumn) {
    // With a constant pixel size the scale stays at 1 on both screens used here, so the expected
    // numbers show the aspect limit alone.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    RectTransform* column = Node("Column");
    column->Stretch();
    column->maxAspect = 0.5f;
    RectTransform* corner = Node("Corner", column->GetGameObject());
    corner->Place({1, 0}, {100, 50}, {-50, 25});
    Screen(1920, 1080);
    auto [bl, tr] = Corners(column);
    // At 1080 high the aspect of 0.5 allows a width of 540; the remaining 1380 is split evenly, so
    // the column runs from 690 to 1230.
    ExpectNear(bl, {690, 0});
    ExpectNear(tr, {1230, 1080});
    // Children anchor to the column, not the screen.
    std::tie(bl, tr) = Corners(corner);
    ExpectNear(bl, {1130, 0});
    ExpectNear(tr, {1230, 50});
    // 1080 / 2340 is about 0.46, below the limit of 0.5, so nothing is cut away.
    Screen(1080, 2340);  // narrower than the aspect: the node fills its parent
    std::tie(bl, tr) = Corners(column);
    ExpectNear(bl, {0, 0});
    ExpectNear(tr, {1080, 2340});
}

TEST_F(UiTest, ChildrenFollowTheirParentAndTheCanvasScale) {
    RectTransform* panel = Node("Panel");
    panel->Place({0.5f, 0.5f}, {400, 200});
    RectTransform* badge = Node("Badge", panel->GetGameObject());
    // The badge is centred on the panel's top-right corner at (740, 1270), so its own bottom left
    // lies 20 units further in on both axes.
    badge->anchorMin = badge->anchorMax = {1, 1};
    badge->sizeDelta = {40, 40};
    ExpectNear(Corners(badge).first, {720, 1250});

    Screen(540, 1170);  // half the reference: everything halves
    const auto [bl, tr] = Corners(badge);
    ExpectNear(bl, {360, 625});
    ExpectNear(tr, {380, 645});

    // A scaled parent scales what it holds.
    panel->GetTransform()->SetLocalScale({2, 2, 1});
    // The badge's bottom left is (180, 80) units from the panel's centre. The panel's scale of 2
    // and the canvas scale of 0.5 cancel out, so it lies that many pixels from the screen centre
    // (270, 585).
    ExpectNear(Corners(badge).first, {450, 665});
}

TEST_F(UiTest, SizeOffsetsAndDirectMovesKeepTheLayoutConsistent) {
    RectTransform* bar = Node("Bar");
    bar->anchorMin = {0, 0};
    bar->anchorMax = {0.5f, 1};
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(bar->Rect().width, 300.0f);
    // The anchors already span half the width, 540, so a width of 300 is stored as the difference,
    // -240.
    EXPECT_FLOAT_EQ(bar->sizeDelta.x, 300.0f - 540.0f);

    // Offsets are measured from the anchored area's own corners, here (0, 0) and (540, 2340), and
    // they replace the width set above.
    bar->SetOffsetMin({10, 20});
    bar->SetOffsetMax({-30, -40});
    const auto [bl, tr] = Corners(bar);
    ExpectNear(bl, {10, 20});
    ExpectNear(tr, {510, 2300});

    // A tween moving the Transform is an anchored-position change that later layouts keep.
    RectTransform* icon = Node("Icon");
    icon->Place({0.5f, 0.5f}, {10, 10}, {5, 5});
    // The layout has to write (5, 5) into the Transform first, because the next line adds to the
    // position it reads from there.
    Engine().Ui().Refresh();
    icon->GetTransform()->SetLocalPosition(icon->GetTransform()->LocalPosition() + glm::vec3(100, 0, 0));
    ExpectNear(icon->AnchoredPosition(), {105, 5});
    // A layout that ignored the direct move would put the node back at 5 here.
    Engine().Ui().Refresh();
    EXPECT_FLOAT_EQ(icon->GetTransform()->LocalPosition().x, 105.0f);
}

TEST_F(UiTest, ScreenPointsConvertToLocalPointsOfTurnedAndScaledNodes) {
    Screen(540, 1170);
    RectTransform* rect = Node("Dial");
    rect->Place({0.5f, 0.5f}, {200, 100});
    rect->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    Engine().Ui().Refresh();
    glm::vec2 local;
    // The screen centre is the pivot; turned a quarter left, the local x axis points up the screen.
    ASSERT_TRUE(engine::ScreenPointToLocalPointInRectangle(rect, {270, 590}, local));
    ExpectNear(local, {10, 0});
    // Half the long side is 100 units, so 90 is inside; half the short side is 50, so 60 is
    // outside. Without the turn both answers would be reversed.
    EXPECT_TRUE(engine::RectangleContainsScreenPoint(rect, {270, 585 + 45}));  // 90 units along the long side
    EXPECT_FALSE(
        engine::RectangleContainsScreenPoint(rect, {270 + 30, 585}));  // 60 units across the short one
}

TEST_F(UiTest, CanvasesListTheirGraphicsInDrawOrderAndHitTheTopmostFirst) {
    RectTransform* back = Node("Back");
    back->Stretch();
    back->GetGameObject()->AddComponent<engine::Image>();
    RectTransform* label = Node("Label", back->GetGameObject());
    label->Place({0.5f, 0.5f}, {300, 80});
    auto* text = label->GetGameObject()->AddComponent<engine::Text>();
    text->text = "Scullery";
    RectTransform* hidden = Node("Hidden");
    hidden->GetGameObject()->AddComponent<engine::Image>();
    hidden->GetGameObject()->SetActive(false);
    // A second canvas sorted above, created first.
    GameObject* overlay = World().CreateObject("Overlay");
    overlay->AddComponent<engine::Canvas>()->sortingOrder = 5;
    GameObject* veil = overlay->AddChild("Veil");
    veil->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {50, 50});
    // The veil lies over the label at the screen centre, so it would be the first hit there if it
    // took raycasts.
    veil->AddComponent<engine::Image>()->raycastTarget = false;
    GameObject* stop = overlay->AddChild("Stop");
    stop->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {50, 50}, {0, 100});
    stop->AddComponent<engine::Image>();

    engine::UiSystem& ui = Engine().Ui();
    ui.Refresh();
    ASSERT_EQ(ui.Canvases().size(), 2u);
    const engine::CanvasBatch& main = ui.Canvases()[0];
    EXPECT_EQ(main.canvas, canvas);
    // A parent is listed before its child, as it is drawn beneath it, and the inactive node is
    // left out. The canvases themselves run from the lowest sorting order to the highest.
    ASSERT_EQ(main.items.size(), 2u);
    EXPECT_EQ(main.items[0].graphic->GetGameObject()->Name(), "Back");
    EXPECT_EQ(main.items[1].graphic, text);
    ExpectNear(main.items[1].corners[0], {390, 1130});
    EXPECT_EQ(ui.Canvases()[1].sortingOrder, 5);

    auto names = [&](glm::vec2 p) {
        std::vector<std::string> out;
        for (const auto& hit : ui.Raycast(p))
            out.push_back(hit.graphic->GetGameObject()->Name());
        return out;
    };
    EXPECT_EQ(names({540, 1170}), (std::vector<std::string>{"Label", "Back"}));  // the veil takes no raycasts
    // The label ends at y = 1210, so it is missed here, while the stop square spans 1245 to 1295.
    // Hits from the higher canvas come before those from the lower one.
    EXPECT_EQ(names({540, 1270}), (std::vector<std::string>{"Stop", "Back"}));
    // Asking one canvas alone leaves out the stop square on the overlay, so only the back image
    // remains.
    EXPECT_EQ(ui.RaycastCanvas(canvas, {540, 1270}).size(), 1u);
    text->SetEnabled(false);
    ui.Refresh();
    EXPECT_EQ(names({540, 1170}), (std::vector<std::string>{"Back"}));
}

TEST_F(UiTest, ButtonsClickWhileInteractable) {
    RectTransform* rect = Node("Button");
    rect->Place({0.5f, 0.5f}, {200, 100});
    // The image gives the button an area that a click can hit.
    rect->GetGameObject()->AddComponent<engine::Image>();
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // A label on the button without handlers of its own passes the click up.
    RectTransform* label = Node("Label", rect->GetGameObject());
    label->Stretch();
    label->GetGameObject()->AddComponent<engine::Text>();
    Click({540, 1170});
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    Click({540, 1170});
    EXPECT_EQ(clicks, 1);
    // A copy carries no listeners.
    GameObject* copy = World().Instantiate(*rect->GetGameObject(), canvasObject->GetTransform());
    EXPECT_EQ(copy->GetComponent<engine::Button>()->onClick.ListenerCount(), 0);
}

TEST_F(UiTest, TogglesReportOnlyChanges) {
    RectTransform* rect = Node("Sound");
    rect->Place({0.5f, 0.5f}, {100, 100});
    rect->GetGameObject()->AddComponent<engine::Image>();
    RectTransform* check = Node("Check", rect->GetGameObject());
    auto* mark = check->GetGameObject()->AddComponent<engine::Image>();
    // With the mark out of the raycasts, a click lands on the box that carries the toggle.
    mark->raycastTarget = false;
    // Configured detached, as a template is, then put in the world: the graphic is found by path.
    std::unique_ptr<GameObject> tmpl = rect->GetGameObject()->CloneTree();
    auto* toggle = tmpl->AddComponent<engine::Toggle>();
    toggle->graphicPath = "Check";
    toggle->SetIsOnWithoutNotify(true);
    GameObject* live = World().Adopt(std::move(tmpl), canvasObject->GetTransform());
    // The original lies at the same place as its copy, so it is removed before the test clicks
    // there.
    World().Destroy(rect->GetGameObject());
    toggle = live->GetComponent<engine::Toggle>();
    auto* liveMark = live->Find("Check")->GetComponent<engine::Image>();
    EXPECT_TRUE(liveMark->Enabled());

    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    // The toggle is already on, so setting it again must stay silent.
    toggle->SetIsOn(true);
    EXPECT_TRUE(changes.empty());
    toggle->SetIsOn(false);
    EXPECT_FALSE(liveMark->Enabled());
    toggle->SetIsOnWithoutNotify(true);
    Click({540, 1170});
    // The first entry comes from SetIsOn(false). The silent switch back on adds none, and the
    // click then turns the toggle off, which adds the second.
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(UiTest, SlidersClampAndMoveTheirFill) {
    RectTransform* rect = Node("Volume");
    rect->Place({0.5f, 0.5f}, {400, 40});
    rect->GetGameObject()->AddComponent<engine::Image>();
    RectTransform* fill = Node("Fill", rect->GetGameObject());
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    // With no size of its own, the fill is exactly as wide as its anchors span, so the slider can
    // move it through anchorMax.x alone.
    fill->sizeDelta = {0, 0};
    auto* slider = rect->GetGameObject()->AddComponent<engine::Slider>();
    slider->fillRectPath = "Fill";
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->Awake();  // resolve the path now it is set
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    // 25 is clamped to 10 and reported. 12 is clamped to the same 10, so nothing changes and the
    // listener is not called; the click below makes the second report.
    slider->SetValue(25);
    slider->SetValue(12);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
    // The slider spans 340 to 740, so x = 440 is 100 / 400 of the way: a value of 2.5 out of 10
    // and a fill 100 units wide.
    Click({540 - 100, 1170});  // a quarter of the way along
    EXPECT_NEAR(slider->Value(), 2.5f, 1e-3f);
    EXPECT_NEAR(fill->Rect().width, 100.0f, 1e-2f);
    EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
