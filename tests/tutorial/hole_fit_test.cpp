// The rectangular spotlight fits the one thing its guide asks the player to press: every port guide's hole
// covers its port with a small margin and leaves the neighbouring ports dimmed, and so do the drawer
// guides' holes on the drawer and on its slots. Played through the presses of the tutorials
// on the shipped scene, on a phone and on a landscape screen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "play/play_state.h"
#include "state/game_data.h"
#include "stations/sterilizer_item.h"
#include "support/game_harness.h"
#include "tables/guide_info.h"
#include "tutorial/guide_event.h"
#include "tutorial/guide_window.h"
#include "tutorial/rect_guidance_controller.h"
#include "tutorial/tutorial_fixture.h"
#include "ui/window_manager.h"

namespace tutorial_test {
namespace {

class HoleFit : public TutorialFixture, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        m_screenSize = GetParam();
        TutorialFixture::SetUp();
    }

    // The hole as it lies on screen (interface world positions are screen pixels).
    static ScreenBox Hole() {
        const auto* window = WindowManager::Instance().FindWindow<GuideWindow>("GuideWindow");
        ScreenBox box;
        for (const glm::vec3& c : window->rectMask->target->GetWorldCorners())
            box.Add(glm::vec2(c));
        return box;
    }

    static ScreenBox TargetOf(int id) {
        ScreenBox box;
        const GuideInfo* info = GuideEvent::Instance()->GetGuideInfo(id);
        const engine::GameObject* target = info ? info->trans.Get() : nullptr;
        if (!target) return box;
        if (const auto* rect = target->GetComponent<engine::RectTransform>()) {
            for (const glm::vec3& c : rect->GetWorldCorners())
                box.Add(glm::vec2(c));
        } else {
            box = PressedShapeOnScreen(*target);
        }
        return box;
    }

    // The hole covers the target whole and stands off it by no more than a few pixels on each side.
    void ExpectFits(int id) {
        SCOPED_TRACE("guide " + std::to_string(id));
        Run(0.6f);  // the camera has come and the hole settled
        ASSERT_EQ(GameData::GuideId(), id);
        ASSERT_EQ(Guide()["mask"], "rect");
        const ScreenBox hole = Hole(), target = TargetOf(id);
        ASSERT_LT(target.min.x, target.max.x) << "the target has a shape on screen";
        constexpr float kMostMargin = 16.0f;  // pixels
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_LE(hole.min[axis], target.min[axis] + 0.5f) << "axis " << axis;
            EXPECT_GE(hole.max[axis], target.max[axis] - 0.5f) << "axis " << axis;
            EXPECT_LE(target.min[axis] - hole.min[axis], kMostMargin) << "axis " << axis;
            EXPECT_LE(hole.max[axis] - target.max[axis], kMostMargin) << "axis " << axis;
        }
        ExpectCardAndHandOnScreen(id);  // and the card stands clear of the hole
        const engine::GameObject* shown = GuideEvent::Instance()->GetGuideInfo(id)->trans.Get();
        for (const auto& line : testing_support::ThePlay().SterilizerDic())
            for (const auto& port : line.second) {
                const engine::GameObject* go = port ? port->GetGameObject() : nullptr;
                if (!go || go == shown || !go->ActiveInHierarchy()) continue;
                const glm::vec3 at =
                    engine::Camera::Main()->WorldToScreenPoint(go->GetTransform()->Position());
                EXPECT_FALSE(hole.Contains(glm::vec2(at))) << go->Path() << " is lit with the guide's port";
            }
    }
};

TEST_P(HoleFit, EachPortGuideRingsOnlyItsPort) {
    Boot({{"GoldNum", "int", "5000"}});
    while (GameData::GuideId() < 105 && !HasFailure())
        Advance();
    for (int id : {105, 106, 107}) {
        ExpectFits(id);
        if (HasFatalFailure()) return;
        Advance();
    }
}

TEST_P(HoleFit, EachDrawerGuideRingsOnlyItsPart) {
    StartCabinetTutorial();
    for (int id : {111, 112}) {
        ExpectFits(id);
        if (HasFatalFailure()) return;
        AdvanceCabinet();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HoleFit, ::testing::Values(glm::ivec2(1080, 2340), glm::ivec2(1280, 720)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace tutorial_test
