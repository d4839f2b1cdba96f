// The highlight masks on the real guide window: each new target starts the hole at the size of the whole
// screen, the hole settles on its rectangle's size, and a settled hole is no longer written.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/material.h"
#include "platform/rect_transform.h"
#include "tutorial/circle_guidance_controller.h"
#include "tutorial/guide_window.h"
#include "tutorial/rect_guidance_controller.h"
#include "tutorial/tutorial_fixture.h"
#include "ui/window_manager.h"

namespace tutorial_test {
namespace {

using Masks = TutorialFixture;

engine::Material& MaterialOf(const engine::Component& mask) {
    return *mask.GetGameObject()->GetComponent<engine::Image>()->material;
}

glm::vec2 HoleSize(const engine::Component& mask) {
    return mask.GetGameObject()->Child(0)->GetComponent<engine::RectTransform>()->Rect().Size();
}

void Show(int id) {
    WindowManager::Instance().SendMessageToWnd("GuideWindow", UIMsgID::ShowGuid, {id});
}

TEST_F(Masks, CircleShrinksFromTheScreenToHalfTheHoleDiagonal) {
    Boot();
    Run(0.2f);
    auto* window = WindowManager::Instance().FindWindow<GuideWindow>("GuideWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(Guide()["mask"], "circle") << "guide 101 uses the circle";
    const CircleGuidanceController& circle = *window->circleMask;
    engine::Material& material = MaterialOf(circle);
    const glm::vec2 hole = HoleSize(circle);
    const float settled = 0.5f * std::sqrt(hole.x * hole.x + hole.y * hole.y);
    Show(101);  // shown again: the hole opens out to the screen's corners before it closes in
    EXPECT_GT(material.GetFloat("_Slider"), 1000.0f) << "it starts beyond the farthest screen corner";

    Run(5.0f);
    EXPECT_NEAR(material.GetFloat("_Slider"), settled, 0.02f);
    material.SetFloat("_Slider", -1.0f);
    Run(0.5f);
    EXPECT_EQ(material.GetFloat("_Slider"), -1.0f) << "a settled hole is not written again";

    Show(102);  // the same mask type again: back to the whole screen, then down again
    EXPECT_GT(material.GetFloat("_Slider"), 1000.0f);
    Run(0.5f);
    EXPECT_NEAR(material.GetFloat("_Slider"), settled, 0.02f * settled) << "settled within half a second";
    Run(5.0f);
    EXPECT_NEAR(material.GetFloat("_Slider"), settled, 0.02f);
}

TEST_F(Masks, RectangleSettlesOnTheHoleHalfExtents) {
    Boot();
    Run(0.2f);
    auto* window = WindowManager::Instance().FindWindow<GuideWindow>("GuideWindow");
    ASSERT_NE(window, nullptr);
    // In the view of its port: elsewhere a guide only points the way there.
    ASSERT_TRUE(Driver().Tap(MainButtonPath("DisinRightBtn"))) << Driver().LastError();
    Run(2.2f);
    Show(105);
    ASSERT_EQ(Guide()["mask"], "rect");
    const RectGuidanceController& rect = *window->rectMask;
    engine::Material& material = MaterialOf(rect);
    const glm::vec2 hole = HoleSize(rect);
    EXPECT_GT(material.GetFloat("_SliderX"), hole.x);
    EXPECT_GT(material.GetFloat("_SliderY"), hole.y);
    Run(5.0f);
    EXPECT_NEAR(material.GetFloat("_SliderX"), hole.x * 0.5f, 0.02f);
    EXPECT_NEAR(material.GetFloat("_SliderY"), hole.y * 0.5f, 0.02f);
    // The hole lies over the target: its centre is the port's point on the canvas.
    const glm::vec4 centre = material.GetVector("_Center");
    const glm::vec3 hole3 = rect.target->GetTransform()->LocalPosition();
    EXPECT_NEAR(centre.x, hole3.x, 0.5f);
    EXPECT_NEAR(centre.y, hole3.y, 0.5f);
}

}  // namespace
}  // namespace tutorial_test
