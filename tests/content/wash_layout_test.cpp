// The wash area as a player sees it for every number of dishwasher places, on the tallest screen and in the
// 9:16 column that wider screens show: each washer stands fully on screen, clear of the main window's top
// bar and above the wash rail.
#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "play/basket_item.h"
#include "play/play_state.h"
#include "stations/dishwasher_item.h"
#include "support/game_harness.h"

namespace {

struct ScreenBox {
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
};

// The screen extent (pixels, y up) of an object's box collider as the main camera shows it.
ScreenBox Project(engine::GameObject& object) {
    ScreenBox out;
    const auto* box = object.GetComponent<engine::BoxCollider>();
    if (!box) return out;
    const engine::Camera* camera = engine::Camera::Main();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                             (corner & 4) ? 0.5f : -0.5f);
        const glm::vec3 world = object.GetTransform()->TransformPoint(box->center + sign * box->size);
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        out.left = std::min(out.left, p.x);
        out.right = std::max(out.right, p.x);
        out.bottom = std::min(out.bottom, p.y);
        out.top = std::max(out.top, p.y);
    }
    return out;
}

class WashLayoutTest : public testing_support::GameFixture {};

TEST_F(WashLayoutTest, EveryWasherCountFitsBetweenTheTopBarAndTheRail) {
    for (const glm::ivec2 screen : {glm::ivec2(1080, 2340), glm::ivec2(1920, 1080)})
        for (int places = 2; places <= 9; ++places) {
            SCOPED_TRACE(std::to_string(places) + " washer places on " + std::to_string(screen.x) + "x" +
                         std::to_string(screen.y));
            m_screenSize = screen;
            m_dataDir = m_dir.Path() / ("data" + std::to_string(places) + "_" + std::to_string(screen.x));
            Boot({{"WasherNum", "int", std::to_string(places)}});
            Driver().Frames(5);
            engine::GameObject* bar = World().FindByPath("RFramework/UGUI/UIRoot/MainWindow/Bars/Background");
            ASSERT_NE(bar, nullptr);
            const std::array<glm::vec3, 4> corners =
                bar->GetComponent<engine::RectTransform>()->GetWorldCorners();
            const float barBottom = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
            const float barHeight =
                std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y}) - barBottom;
            const glm::vec4 column = engine::Camera::Main()->PixelRect();
            float railTop = std::numeric_limits<float>::lowest();
            for (const auto& basket : testing_support::ThePlay().WashBasket())
                railTop = std::max(railTop, Project(*basket->GetGameObject()).top);

            int shown = 0;
            for (const auto& washer : testing_support::ThePlay().WasherItems()) {
                ASSERT_TRUE(washer);
                engine::GameObject* object = washer.Get()->GetGameObject();
                if (!object->ActiveInHierarchy()) continue;
                ++shown;
                SCOPED_TRACE(object->Path());
                const ScreenBox box = Project(*object);
                // A tenth of the bar's height as breathing room under it, so the washer's ring stays
                // readable.
                EXPECT_LT(box.top, barBottom - 0.1f * barHeight);
                EXPECT_GT(box.bottom, railTop);
                EXPECT_GT(box.left, column.x);
                EXPECT_LT(box.right, column.x + column.z);
            }
            EXPECT_EQ(shown, places);
            Shutdown();
        }
}

}  // namespace
