// The shipped scene on screens of every shape, and on a window resized during play: the main window's bars
// run the whole width, the station in view fills a centred column between them with nothing of another
// station (or of the other disinfection room) in sight, and presses at the screen points of the stations'
// buttons, a basket, the washers, a port and a drawer reach them.
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/layout.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/mesh.h"
#include "platform/pointer.h"
#include "platform/rect_transform.h"
#include "platform/render.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "play/basket_item.h"
#include "play/camera_manager.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "stations/cabint.h"
#include "stations/dishwasher_item.h"
#include "stations/disin_machine.h"
#include "stations/disinfection_item.h"
#include "stations/drawer_item.h"
#include "stations/sterilizer_item.h"
#include "support/game_harness.h"
#include "ui/main_window.h"
#include "ui/window_manager.h"

namespace {

using engine::GameObject;

constexpr int kMouse = -1;

struct ScreenRect {
    float left, bottom, right, top;
    bool Contains(const ScreenRect& r) const {
        return r.left >= left - 0.5f && r.right <= right + 0.5f && r.bottom >= bottom - 0.5f &&
               r.top <= top + 0.5f;
    }
};

std::string Describe(const ScreenRect& r) {
    return "[" + std::to_string(r.left) + ", " + std::to_string(r.right) + "] x [" +
           std::to_string(r.bottom) + ", " + std::to_string(r.top) + "]";
}

ScreenRect UiRectOf(const GameObject& node) {
    const std::array<glm::vec3, 4> c = node.GetComponent<engine::RectTransform>()->GetWorldCorners();
    return {std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
            std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
}

// The eight corners of a local box, in the world.
std::array<glm::vec3, 8> WorldCorners(const GameObject& object, glm::vec3 centre, glm::vec3 size) {
    std::array<glm::vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        out[i] = object.GetTransform()->TransformPoint(centre + sign * size);
    }
    return out;
}

// Whether any of a box could show through the camera: false only when all its corners lie beyond one of
// the six planes of the view.
bool MaySee(const engine::Camera& camera, const std::array<glm::vec3, 8>& corners) {
    const glm::mat4 clip = camera.ProjectionMatrix() * camera.ViewMatrix();
    std::array<glm::vec4, 8> c;
    for (int i = 0; i < 8; ++i)
        c[i] = clip * glm::vec4(corners[i], 1.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f})
            if (std::all_of(c.begin(), c.end(), [&](const glm::vec4& p) { return side * p[axis] > p.w; }))
                return false;
    return true;
}

struct Shape {
    glm::ivec2 start;
    std::optional<glm::ivec2> resized;  // the window is resized to this once the wash view was checked
};

std::string Name(glm::ivec2 s) {
    return std::to_string(s.x) + "x" + std::to_string(s.y);
}

class ScreenShapesTest : public testing_support::GameFixture {
protected:
    engine::Camera& Camera() { return *engine::Camera::Main(); }
    MainWindow& Main() { return *WindowManager::Instance().FindWindow<MainWindow>("MainWindow"); }
    glm::vec2 Screen() { return glm::vec2(Engine().GetInput().ScreenSize()); }

    GameObject* Bar(int index) {
        return World().FindByPath(std::string("RFramework/UGUI/UIRoot/MainWindow/Bars/Background") +
                                  (index ? "[1]" : ""));
    }

    // Where the scene is free to show: the camera's column, between the bars.
    ScreenRect PlayArea() {
        const glm::vec4 r = Camera().PixelRect();
        return {r.x, UiRectOf(*Bar(1)).top, r.x + r.z, UiRectOf(*Bar(0)).bottom};
    }

    void ExpectBarsAndFrame() {
        const glm::vec2 screen = Screen();
        const ScreenRect top = UiRectOf(*Bar(0)), bottom = UiRectOf(*Bar(1));
        for (const ScreenRect& bar : {top, bottom}) {
            EXPECT_LE(bar.left, 0.0f) << Describe(bar);
            EXPECT_GE(bar.right, screen.x) << Describe(bar);
        }
        EXPECT_GE(top.top, screen.y);
        EXPECT_LE(bottom.bottom, 0.0f);
        // The scene keeps its framing: a centred column of 9:16 at most, the whole height.
        const glm::vec4 view = Camera().PixelRect();
        EXPECT_NEAR(view.x * 2.0f + view.z, screen.x, 1.0f);
        EXPECT_EQ(view.w, screen.y);
        EXPECT_LE(view.z, screen.y * CameraManager::kWidestAspect + 1.0f);
        EXPECT_NEAR(
            Camera().fieldOfView,
            content::layout::kFieldOfView *
                CameraManager::FieldOfViewScale(static_cast<int>(screen.x), static_cast<int>(screen.y)),
            1e-3f);
        // Beside the column the bars' wings close the screen: no press reaches the scene there.
        if (view.x >= 1.0f)
            for (float x : {0.5f, view.x - 0.5f, view.x + view.z + 0.5f, screen.x - 0.5f}) {
                const glm::vec2 p(x, screen.y * 0.5f);
                EXPECT_FALSE(Camera().ContainsScreenPoint(p)) << x;
                for (const engine::RaycastResult& hit : Engine().Events().RaycastAll(p))
                    EXPECT_TRUE(hit.ui) << hit.gameObject->Path() << " under " << x;
            }
    }

    // A player's tap on a station button of the main window switches the view; the camera then takes its
    // two seconds to settle on the station.
    void TapStationButton(const engine::Ref<engine::Button>& button, int view, bool settle = true) {
        ASSERT_TRUE(button && button->GetGameObject()->ActiveInHierarchy());
        ExpectPressReaches(*button->GetGameObject());
        ASSERT_EQ(testing_support::ThePlay().InterfaceNum(), view);
        if (settle) {
            ASSERT_TRUE(Driver().Wait(2.1f));
        }
    }

    // A finger at the object's screen point, as the driver aims, presses that object; then it lifts.
    void ExpectPressReaches(GameObject& object) {
        SCOPED_TRACE(object.Path());
        glm::vec2 point;
        ASSERT_TRUE(Driver().ScreenPointOf(object.Path(), point)) << Driver().LastError();
        ASSERT_TRUE(Driver().DownAt(point));
        const GameObject* pressed = Engine().Events().PressedObject(kMouse);
        EXPECT_EQ(pressed, &object) << "the press at (" << point.x << ", " << point.y << ") went to "
                                    << (pressed ? pressed->Path() : std::string("nothing"));
        ASSERT_TRUE(Driver().Up());
    }

    ScreenRect Projected(const std::array<glm::vec3, 8>& corners) {
        ScreenRect shown{1e9f, 1e9f, -1e9f, -1e9f};
        for (const glm::vec3& corner : corners) {
            const glm::vec3 p = Camera().WorldToScreenPoint(corner);
            shown = {std::min(shown.left, p.x), std::min(shown.bottom, p.y), std::max(shown.right, p.x),
                     std::max(shown.top, p.y)};
        }
        return shown;
    }

    // The whole collider box of a station's object shows inside the play area.
    void ExpectShown(GameObject& object) {
        SCOPED_TRACE(object.Path());
        const auto* box = object.GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const ScreenRect shown = Projected(WorldCorners(object, box->center, box->size));
        EXPECT_TRUE(PlayArea().Contains(shown)) << Describe(shown) << " outside " << Describe(PlayArea());
    }
    void ExpectShownAndPressable(GameObject& object) {
        ExpectShown(object);
        ExpectPressReaches(object);
    }

    // A rail runs on past the column's edge (it scrolls), but its belt shows whole between the bars.
    void ExpectRailBetweenBars(const char* board) {
        GameObject* go = World().FindByPath(board);
        ASSERT_NE(go, nullptr);
        const engine::Bounds& b = go->GetComponent<engine::MeshRenderer>()->mesh->GetBounds();
        ScreenRect shown = Projected(WorldCorners(*go, b.Center(), b.max - b.min));
        for (const auto& edge : go->Children()) {
            const engine::Bounds& e = edge->GetComponent<engine::MeshRenderer>()->mesh->GetBounds();
            const ScreenRect r = Projected(WorldCorners(*edge, e.Center(), e.max - e.min));
            shown.bottom = std::min(shown.bottom, r.bottom);
            shown.top = std::max(shown.top, r.top);
        }
        const ScreenRect area = PlayArea();
        EXPECT_GE(shown.bottom, area.bottom) << board << " " << Describe(shown);
        EXPECT_LE(shown.top, area.top) << board << " " << Describe(shown);
        EXPECT_LT(shown.left, area.left + (area.right - area.left) * 0.2f) << board << " " << Describe(shown);
    }

    // Every drawn mesh under `root` that `pick` picks lies wholly outside the view.
    void ExpectUnseen(GameObject* root, const std::function<bool(GameObject&)>& pick = {}) {
        ASSERT_NE(root, nullptr);
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!go->ActiveInHierarchy()) continue;
            const auto* mesh = go->GetComponent<engine::MeshRenderer>();
            if (mesh && mesh->mesh && (!pick || pick(*go))) {
                const engine::Bounds& b = mesh->mesh->GetBounds();
                EXPECT_FALSE(MaySee(Camera(), WorldCorners(*go, b.Center(), b.max - b.min)))
                    << go->Path() << " shows";
            }
            for (const auto& child : go->Children())
                stack.push_back(child.get());
        }
    }
    void ExpectUnseen(std::initializer_list<const char*> roots) {
        for (const char* name : roots)
            ExpectUnseen(World().FindByPath(name));
    }

    void CheckWashView() {
        SCOPED_TRACE("wash view");
        ExpectBarsAndFrame();
        ExpectUnseen({"DisinStation", "DisinRail", "CabinetStation", "CabinetRail"});
        PlayState& items = testing_support::ThePlay();
        ASSERT_FALSE(items.WashBasket().empty());
        ExpectShownAndPressable(*items.WashBasket().front()->GetGameObject());
        for (const auto& washer : items.WasherItems())
            if (washer && washer->GetGameObject()->ActiveInHierarchy())
                ExpectShownAndPressable(*washer->GetGameObject());
        ExpectRailBetweenBars("WashRail/Board");
    }

    void CheckDisinView() {
        SCOPED_TRACE("disinfection view");
        ExpectBarsAndFrame();
        ExpectUnseen({"WashArea", "WashRail", "CabinetStation", "CabinetRail"});
        ExpectOtherRoomUnseen();
        // The first room's four machines, locked or not; a press reaches each open port.
        const auto& machines =
            World().FindByPath("DisinStation/DisinMachine")->GetComponent<DisinMachine>()->DisinMachines;
        ASSERT_GE(machines.size(), 4u);
        for (size_t m = 0; m < 4; ++m)
            for (const auto& port : machines[m]->Sterilizers)
                ExpectShown(*port->GetGameObject());
        const auto& ports = testing_support::ThePlay().UnlockSterilizer();
        ASSERT_FALSE(ports.empty());
        for (const auto& port : ports)
            ExpectPressReaches(*port->GetGameObject());
        ExpectRailBetweenBars("DisinRail/Board");
    }

    // The disinfection area's machines slide between two rooms side by side; only the one in view shows.
    void ExpectOtherRoomUnseen() {
        GameObject* group = World().FindByPath("DisinStation/DisinMachine");
        ASSERT_NE(group, nullptr);
        const float half = content::layout::kSecondHalf * 0.5f;
        const bool secondInView = group->GetTransform()->LocalPosition().x < -half;
        ExpectUnseen(group, [&](GameObject& go) {
            const glm::vec3 local =
                group->GetTransform()->InverseTransformPoint(go.GetTransform()->Position());
            return (local.x > half) != secondInView;
        });
    }

    void CheckCabinetView() {
        SCOPED_TRACE("cabinet view");
        ExpectBarsAndFrame();
        ExpectUnseen({"WashArea", "WashRail", "DisinStation", "DisinRail"});
        Cabint* cabinet = GameManager::Instance()->Cabinet.Get();
        ASSERT_TRUE(cabinet && !cabinet->Drawers.empty());
        for (const auto& drawer : cabinet->Drawers)
            ExpectShown(*drawer->GetGameObject());
        ExpectPressReaches(*cabinet->Drawers.front()->GetGameObject());
        ExpectRailBetweenBars("CabinetRail/Board");
    }
};

TEST_F(ScreenShapesTest, EveryStationFitsItsColumnUnderFullWidthBarsAndTakesPresses) {
    const Shape shapes[] = {
        {{540, 1170}, {}},
        {{720, 1600}, {}},
        {{1080, 2340}, {}},
        {{1280, 720}, {}},
        {{1920, 1080}, {}},
        {{1080, 2340}, glm::ivec2(1920, 1080)},  // a phone-shaped window dragged wide
        {{1280, 720}, glm::ivec2(720, 1600)},    // and a landscape one dragged tall
    };
    int run = 0;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(Name(shape.start) + (shape.resized ? " resized to " + Name(*shape.resized) : ""));
        m_screenSize = shape.start;
        m_dataDir = m_dir.Path() / ("data" + std::to_string(run++));
        Boot({{"NulockCabinetBool", "string", "True"},
              {"IsUnlockCabinetBool", "string", "True"},
              {"GuideFinishBool", "string", "True"},
              {"CabinetGuideFinishBool", "string", "True"}});
        ASSERT_TRUE(Driver().Wait(0.5f));
        CheckWashView();
        if (shape.resized) {
            m_backend->Resize(*shape.resized);
            ASSERT_TRUE(Driver().Frames(1));
            ASSERT_EQ(Screen(), glm::vec2(*shape.resized));
            CheckWashView();
        }
        TapStationButton(Main().m_DisinRightBtn, 2);
        CheckDisinView();
        TapStationButton(Main().m_CabinetBtn, 3);
        CheckCabinetView();
        TapStationButton(Main().m_DisinLeftBtn, 2, false);
        TapStationButton(Main().m_WashBtn, 1, false);
        Shutdown();
    }
}

}  // namespace
