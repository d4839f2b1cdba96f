/*
 * Drives the demo scene with simulated taps and checks the height of its boxes. A tap on a box
 * must lift that box alone, and a tap on the button must lift them all; screen positions are
 * worked out from the camera and the button's corners.
 */
#include "content/demo_scene.h"

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/pointer.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace {

using engine::InputEvent;

class DemoSceneTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterDemoScene(World(), "Demo");
        World().LoadScene("Demo");
        Frames(1);
    }
    void Tap(glm::vec2 p) {
        InputEvent down;
        down.type = InputEvent::Type::PointerDown;
        down.position = p;
        InputEvent up = down;
        up.type = InputEvent::Type::PointerUp;
        // Press and release arrive in the same frame, at the same point, so this is a tap and not
        // a drag.
        Engine().RunFrame(1.0f / 60.0f, {down, up});
    }
    float Height(const char* name) { return World().FindByPath(name)->GetTransform()->Position().y; }
};

TEST_F(DemoSceneTest, TappingABoxMakesItJumpAndTheButtonJumpsThemAll) {
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    Tap(glm::vec2(camera->WorldToScreenPoint(World().FindByPath("Red")->GetTransform()->Position())));
    // Fourteen frames after the tap the box is in mid-jump, and thirty more bring it back to the
    // ground. Blue staying at zero shows that the tap hit one box only.
    Frames(14);
    EXPECT_GT(Height("Red"), 0.3f);
    EXPECT_FLOAT_EQ(Height("Blue"), 0.0f);
    Frames(30);
    EXPECT_NEAR(Height("Red"), 0.0f, 1e-4f);

    const auto corners =
        World().FindByPath("UIRoot/JumpButton")->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the button's centre.
    Tap(glm::vec2((corners[0] + corners[2]) * 0.5f));
    Frames(14);
    EXPECT_GT(Height("Red"), 0.3f);
    EXPECT_GT(Height("Blue"), 0.3f);
}

}  // namespace
