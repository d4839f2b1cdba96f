/*
 * Checks when the engine reports that its picture must be drawn again. The fixture builds a small
 * scene and lets it go quiet; each test then changes something, runs a frame and looks at the
 * answer that TakeRedraw gave inside it. Visible changes and most input must redraw at once,
 * changes nobody can see must not, and an endless decoration alone may redraw only at a low rate.
 * Every test relies on the scene being quiet when it starts.
 */
#include "platform/redraw_check.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/tween_animation.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::RedrawCheck;

InputEvent Pointer(InputEvent::Type type, glm::vec2 at) {
    InputEvent e;
    e.type = type;
    e.position = at;
    return e;
}

// A camera at z = -10 looking down +z at a cube; another cube far behind the camera, out of view; a canvas
// with a caption; two virtual cameras to blend between.
class RedrawCheckTest : public testing_support::EngineFixture {
protected:
    // Builds the scene before each test. The virtual camera "here" starts with the higher
    // priority, 10 against 5, so raising "there" to 20 later is enough to start a blend.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* cam = World().CreateObject("Camera");
        camera = cam->AddComponent<engine::Camera>();
        camera->isMain = true;
        here = MakeVirtual("Here", {0, 0, -10}, 10);
        there = MakeVirtual("There", {2, 0, -10}, 5);
        cube = Cube("Cube", {0, 0, 0});
        hidden = Cube("Hidden", {0, 0, -40});

        GameObject* ui = World().CreateObject("UIRoot");
        ui->AddComponent<engine::Canvas>();
        ui->AddComponent<engine::CanvasScaler>();
        ui->AddComponent<engine::RectTransform>();
        GameObject* node = ui->AddChild("Caption");
        node->AddComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, {600, 200}, {0, -150});
        caption = node->AddComponent<engine::Text>();
        caption->text = "12";
        GameObject* buttonNode = ui->AddChild("Button");
        buttonNode->AddComponent<engine::RectTransform>()->Place({0.5f, 0.0f}, {400, 150}, {0, 200});
        button = buttonNode->AddComponent<engine::Image>();
        button->shape.radius = 30.0f;
        button->shape.depth = 12.0f;
        // New objects count as changes, so the frames they cause are used up here; otherwise the
        // first check of a test would see them.
        Settle();
    }

    GameObject* Cube(const std::string& name, glm::vec3 at) {
        GameObject* go = World().CreateObject(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::MeshRenderer>(engine::meshes::Box(glm::vec3(1.0f)),
                                               std::make_shared<engine::Material>("lit"));
        return go;
    }
    engine::VirtualCamera* MakeVirtual(const char* name, glm::vec3 at, int priority) {
        GameObject* go = World().CreateObject(name);
        go->GetTransform()->SetPosition(at);
        auto* v = go->AddComponent<engine::VirtualCamera>();
        v->SetPriority(priority);
        return v;
    }

    // One frame, asking the check where a window would draw; returns its answer.
    bool Frame(const std::vector<InputEvent>& events = {}) {
        // Stays false if the frame never reaches the drawing callback, so a skipped draw counts as
        // no redraw.
        bool redraw = false;
        Engine().RunFrame(1.0f / 60.0f, events, [&] { redraw = Engine().Redraw().TakeRedraw(Engine()); });
        return redraw;
    }
    // Runs frames until one needs no drawing (at most a few seconds of them); false if none came.
    bool Settle() {
        // 600 frames of 1/60 s are ten seconds. The limit keeps an animation that never ends from
        // hanging the test.
        for (int i = 0; i < 600; ++i)
            if (!Frame()) return true;
        return false;
    }
    int RedrawsIn(int frames) {
        int n = 0;
        // Frame returns a bool, which adds 1 for a frame that draws and 0 for one that does not.
        for (int i = 0; i < frames; ++i)
            n += Frame();
        return n;
    }
    // Projects the cube's centre to the screen, so pointer events land on it wherever the camera
    // puts it.
    glm::vec2 OnCube() const {
        return glm::vec2(camera->WorldToScreenPoint(cube->GetTransform()->Position()));
    }

    // Plain pointers into the world, which owns the objects; they are set anew by SetUp for each
    // test.
    engine::Camera* camera = nullptr;
    engine::VirtualCamera* here = nullptr;
    engine::VirtualCamera* there = nullptr;
    GameObject* cube = nullptr;
    GameObject* hidden = nullptr;
    engine::Text* caption = nullptr;
    engine::Image* button = nullptr;
};

TEST_F(RedrawCheckTest, AnIdleEngineHasNothingToRedrawAndEveryChangeOfThePictureRedrawsAtOnce) {
    EXPECT_EQ(RedrawsIn(120), 0) << "two seconds of nothing";

    InputEvent key, resize;
    key.type = InputEvent::Type::KeyDown;
    key.key = "1";
    resize.type = InputEvent::Type::Resize;
    resize.size = {800, 1600};
    auto renderer = [&] { return cube->GetComponent<engine::MeshRenderer>(); };
    struct Case {
        const char* name;
        std::function<void()> change;   // made between frames
        std::vector<InputEvent> input;  // the next frame's
        bool redraw;
    };
    // The rows run in order on one scene: "New" is created before it is destroyed, and the caption
    // is already "13" when it is given the same text again. The OnCube positions are worked out
    // once, while this list is built, so before the tween moves the cube.
    const std::vector<Case> cases = {
        {"a tween",
         [&] {
             engine::DoLocalMove(cube->GetTransform(), {0.5f, 0, 0}, 0.2f);
         },
         {},
         true},
        {"a press", [] {}, {Pointer(InputEvent::Type::PointerDown, OnCube())}, true},
        {"a drag (a move with the button held)",
         [] {},
         {Pointer(InputEvent::Type::PointerMove, OnCube() + glm::vec2(4, 0))},
         true},
        {"a release", [] {}, {Pointer(InputEvent::Type::PointerUp, OnCube())}, true},
        {"a key", [] {}, {key}, true},
        {"a camera blend", [&] { there->SetPriority(20); }, {}, true},
        {"a caption's text", [&] { caption->text = "13"; }, {}, true},
        {"a caption's colour", [&] { caption->color.a = 0.5f; }, {}, true},
        {"a button pressed into its lip", [&] { button->shape.pressed = true; }, {}, true},
        {"a material's colour",
         [&] { renderer()->GetMaterial()->SetColor("_Color", glm::vec4(1, 0, 0, 1)); },
         {},
         true},
        {"a renderer switched off", [&] { renderer()->enabled = false; }, {}, true},
        {"a renderer switched on", [&] { renderer()->enabled = true; }, {}, true},
        {"an object deactivated", [&] { cube->SetActive(false); }, {}, true},
        {"an object activated", [&] { cube->SetActive(true); }, {}, true},
        {"a new object in view",
         [&] {
             Cube("New", {-1, 0, 0});
         },
         {},
         true},
        {"an object destroyed", [&] { World().Destroy(World().FindByPath("New")); }, {}, true},
        {"the screen resized", [] {}, {resize}, true},
        {"the parent of an object in view moved",
         [&] {
             GameObject* holder = World().CreateObject("Holder");
             cube->GetTransform()->SetParent(holder->GetTransform());
             // This extra frame uses up the redraw due to the new parent, so the answer checked
             // afterwards comes from moving the holder alone, which the cube must notice through
             // its parent.
             Frame({});
             holder->GetTransform()->SetLocalPosition({0.3f, 0, 0});
         },
         {},
         true},
        {"an object moved out of view",
         [&] {
             // Behind the camera before and after: the camera stands at z = -10 and looks towards
             // +z, while this cube stays at z = -40.
             hidden->GetTransform()->SetPosition({3, 0, -40});
         },
         {},
         false},
        {"a caption given its own text again", [&] { caption->text = std::string("1") + "3"; }, {}, false},
        {"the mouse moved with its button up",
         [] {},
         {Pointer(InputEvent::Type::PointerMove, {5, 5})},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // The change was made between frames, so this very frame must answer for it; a redraw one
        // frame late fails.
        EXPECT_EQ(Frame(c.input), c.redraw);
        EXPECT_TRUE(Settle()) << "the engine goes quiet again";
    }
}

TEST_F(RedrawCheckTest, ABackendThatLostItsPictureRedrawsOnce) {
    Engine().Redraw().Invalidate();
    EXPECT_TRUE(Frame());
    // Taking the answer clears the request, so one Invalidate gives one drawing, not a stream of
    // them.
    EXPECT_FALSE(Frame());
}

TEST_F(RedrawCheckTest, DecorationsAloneRedrawSlowlyOnceNothingElseHappens) {
    // A bobbing marker over the cube, as the content puts over a basket that waits.
    GameObject* marker = Cube("Marker", {0, 1, 0});
    // Swings 0.2 up and back, half a second each way, without end. With it in the scene Settle
    // could not count on finding a quiet stretch, so this test counts redraws instead.
    auto* bob = marker->AddComponent<engine::TweenAnimation>();
    bob->type = engine::TweenAnimation::Type::LocalMove;
    bob->relative = true;
    bob->endValue = glm::vec3(0, 0.2f, 0);
    bob->duration = 0.5f;
    bob->loops = -1;
    bob->loopType = engine::LoopType::Yoyo;

    // Right after input the window is in use: the marker moves smoothly.
    Frame({Pointer(InputEvent::Type::PointerDown, {5, 5})});
    Frame({Pointer(InputEvent::Type::PointerUp, {5, 5})});
    EXPECT_EQ(RedrawsIn(60), 60);

    // Left alone, it is drawn a few times a second, and a change of anything else still draws at once.
    RedrawsIn(static_cast<int>(RedrawCheck::kLivelySeconds * 60));
    const int perSecond = RedrawsIn(60);
    // One either way, because the counted second may begin anywhere between two slow drawings.
    EXPECT_GE(perSecond, static_cast<int>(RedrawCheck::kDecorationFps) - 1);
    EXPECT_LE(perSecond, static_cast<int>(RedrawCheck::kDecorationFps) + 1);
    RedrawsIn(1);
    // A caption is no decoration, so its change does not wait for the next slow drawing.
    caption->text = "new";
    EXPECT_TRUE(Frame());
}

}  // namespace
