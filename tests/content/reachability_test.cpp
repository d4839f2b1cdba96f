// Every press lands where the finger aims, on the shipped scene and for every window shape: in each station
// view and with each window open, every object that takes presses receives a press made at its own screen
// point (the point the automation driver aims at), and no other object does. The objects are found by
// walking the scene for what takes pointer events, so a new object is covered without being listed here.
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/pointer.h"
#include "platform/ui.h"
#include "play/basket_item.h"
#include "play/blank_item.h"
#include "play/game_manager.h"
#include "play/play_state.h"
#include "stations/cabint.h"
#include "stations/cabint_item.h"
#include "stations/dishwasher_item.h"
#include "stations/disinfection_item.h"
#include "stations/drawer_item.h"
#include "stations/station_button.h"
#include "stations/sterilizer_item.h"
#include "support/game_harness.h"
#include "support/shipped_scene_fixture.h"
#include "ui/window_base.h"
#include "ui/window_manager.h"

namespace {

using engine::GameObject;

struct Shape {
    const char* name;
    glm::ivec2 size;
};

// The window shapes: phones of three sizes, and two landscape windows.
const Shape kShapes[] = {
    {"540x1170", {540, 1170}}, {"720x1600", {720, 1600}},   {"1080x2340", {1080, 2340}},
    {"1280x720", {1280, 720}}, {"1920x1080", {1920, 1080}},
};

// Something a finger can press: the object it aims at (a collider or a UI rectangle) and the object the
// event system must give the press to (the aim itself or the first parent that handles presses).
struct Pressable {
    engine::Ref<GameObject> aim;
    engine::Ref<GameObject> taker;
    bool ui = false;
};

// The event system's own rule: the first object up from the hit with a press handler, else with a click
// handler.
GameObject* TakerOf(GameObject* hit) {
    if (GameObject* down = engine::GetEventHandler<engine::IPointerDownHandler>(hit)) return down;
    return engine::GetEventHandler<engine::IPointerClickHandler>(hit);
}

bool HandlesPresses(const GameObject& go) {
    return engine::HasEventHandler<engine::IPointerDownHandler>(&go) ||
           engine::HasEventHandler<engine::IPointerClickHandler>(&go);
}

// Whether a pointer can land on the interface object at all: something of it is drawn to be hit.
bool HitSomewhere(const GameObject& go) {
    if (!go.ActiveInHierarchy()) return false;
    for (const auto& c : go.Components())
        if (const auto* g = dynamic_cast<const engine::Graphic*>(c.get());
            g && g->raycastTarget && g->IsActiveAndEnabled())
            return true;
    for (const auto& child : go.Children())
        if (HitSomewhere(*child)) return true;
    return false;
}

void Collect(GameObject& go, std::vector<Pressable>& out) {
    if (!go.IsAlive() || !go.ActiveInHierarchy()) return;
    if (go.GetComponent<engine::RectTransform>()) {
        if (HandlesPresses(go) && HitSomewhere(go))
            out.push_back({engine::Ref<GameObject>(&go), engine::Ref<GameObject>(&go), true});
    } else if (const auto* collider = go.GetComponent<engine::Collider>(); collider && collider->CanBeHit()) {
        if (GameObject* taker = TakerOf(&go))
            out.push_back({engine::Ref<GameObject>(&go), engine::Ref<GameObject>(taker), false});
    }
    for (const auto& child : go.Children())
        Collect(*child, out);
}

std::vector<Pressable> FindPressables(const engine::World& world) {
    std::vector<Pressable> out;
    world.ForEachRoot([&](GameObject* root) { Collect(*root, out); });
    return out;
}

// The window an interface object belongs to (nullptr: none).
const GameObject* WindowOf(GameObject* go) {
    for (; go; go = go->Parent())
        if (go->GetComponent<WindowBase>()) return go;
    return nullptr;
}

// The game's behaviours on an object that take pointer events, by type: what kinds of things were reached.
std::set<std::type_index> HandlerTypes(const GameObject& go) {
    std::set<std::type_index> types;
    for (const auto& c : go.Components())
        if (dynamic_cast<const engine::IPointerDownHandler*>(c.get()) ||
            dynamic_cast<const engine::IPointerClickHandler*>(c.get()))
            types.insert(std::type_index(typeid(*c)));
    return types;
}

std::string TypeName(std::type_index t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : t.name();
}

void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.name;
}

std::string Describe(GameObject* go) {
    return go ? "'" + go->Path() + "'" : "nothing";
}

class ReachabilityTest : public testing_support::ShippedSceneFixture,
                         public ::testing::WithParamInterface<Shape> {
protected:
    bool OnScreen(glm::vec2 p) const {
        return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(m_screenSize.x) &&
               p.y < static_cast<float>(m_screenSize.y);
    }

    // Whether a finger at the point should reach the object: it is on screen (a scene object in the scene's
    // view), nothing lies over it that is meant to cover the play (a window, or in the scene a shade that
    // takes no presses, as an open drawer puts over the rest of the cabinet), and it is not shut inside what
    // holds it (the slots of a closed drawer lie behind the drawer's front).
    bool Expected(const Pressable& p, glm::vec2 point) {
        if (!OnScreen(point)) return false;
        // A wide screen shows the scene in a column: what stands beside it is out of sight and reach.
        if (!p.ui && !engine::Camera::Main()->ContainsScreenPoint(point)) return false;
        engine::EventSystem& events = Engine().Events();
        const std::vector<engine::RaycastResult> hits = events.RaycastAll(point);
        if (p.ui) {
            if (hits.empty() || !hits.front().ui) return true;  // a press there reaches nothing: a fault
            return WindowOf(hits.front().gameObject) == WindowOf(p.aim.Get());
        }
        if (!hits.empty() && hits.front().ui) return false;
        for (const engine::RaycastResult& hit : hits) {
            if (hit.gameObject == p.aim.Get()) break;
            if (!TakerOf(hit.gameObject)) return false;  // behind a shade
            if (p.aim->GetTransform()->IsChildOf(hit.gameObject->GetTransform())) return false;  // shut in
        }
        return true;
    }

    // Presses the object at its own screen point when a finger there should reach it; false when it is not
    // (or no longer) there to be reached.
    bool PressIfExpected(const Pressable& p, glm::vec2& point, GameObject*& taken) {
        GameObject* aim = p.aim.Get();
        // An earlier press may have changed what is there (a filled slot closes, an emptied basket goes).
        if (!aim || !aim->ActiveInHierarchy() || !p.taker) return false;
        if (!p.ui && !aim->GetComponent<engine::Collider>()->CanBeHit()) return false;
        if (!scullery::FindScreenPoint(*aim, point) || !Expected(p, point)) return false;
        taken = PressAndLetGo(point);
        return true;
    }

    // Presses every pressable object of the current state at its own screen point.
    void CheckPresses(const std::string& state, std::vector<std::type_index> mustReach) {
        SCOPED_TRACE(state);
        ASSERT_TRUE(Engine().Events().RaycastAll(m_away).empty()) << "the release point must be clear";
        std::set<std::type_index> reached;
        for (const Pressable& p : FindPressables(World())) {
            glm::vec2 point;
            GameObject* taken = nullptr;
            if (!PressIfExpected(p, point, taken)) continue;
            if (taken != p.taker.Get()) {
                // An earlier press may have set something moving (an emptied basket leaves and the rail
                // closes up): once that is over, the press must land.
                Run(0.6f);
                if (!PressIfExpected(p, point, taken)) continue;
            }
            if (taken == p.taker.Get()) {
                for (std::type_index t : HandlerTypes(*taken))
                    reached.insert(t);
                continue;
            }
            ADD_FAILURE() << "a press on '" << p.aim->Path() << "' at (" << point.x << ", " << point.y
                          << ") in the " << state << " at " << GetParam().name << " should reach '"
                          << p.taker->Path() << "' but reached " << Describe(taken);
        }
        for (std::type_index t : mustReach)
            EXPECT_TRUE(reached.count(t))
                << "nothing of kind " << TypeName(t) << " was reached in the " << state;
    }
};

// The width and height in pixels, as the main camera shows it, of an object's box collider.
glm::vec2 ScreenBox(GameObject& object) {
    const auto* box = object.GetComponent<engine::BoxCollider>();
    if (!box) return glm::vec2(0.0f);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                             (corner & 4) ? 0.5f : -0.5f);
        const glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(
            object.GetTransform()->TransformPoint(box->center + sign * box->size));
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return hi - lo;
}

TEST_P(ReachabilityTest, EveryPressableObjectTakesThePressesMadeAtItsScreenPoint) {
    m_screenSize = GetParam().size;
    // Past the tutorials at the level before the cabinet opens, with gold, five baskets (three still
    // locked), six dishwasher places (two bought), and a locked machine in each row of the first half; the
    // second half is open, so its arrows show.
    Boot({{"GuideFinishBool", "string", "True"},
          {"CabinetGuideFinishBool", "string", "True"},
          {"IsUnlockCabinetBool", "string", "True"},
          {"UnlockDisin2Bool", "string", "True"},
          {"GameLevel", "int", "5"},
          {"GoldNum", "int", "50000"},
          {"WashNum", "int", "3"},
          {"BasketNum", "int", "5"},
          {"3_AppearBool", "string", "True"},
          {"4_AppearBool", "string", "True"},
          {"5_AppearBool", "string", "True"},
          {"WasherNum", "int", "6"},
          {"702_unlockBool", "string", "True"},
          {"614_unlockBool", "string", "True"}});
    ASSERT_NE(GameManager::Instance(), nullptr);
    // The shortcut buttons too: they are the main window's.
    ShowShortcuts();
    Settle();
    using T = std::type_index;
    const T basket(typeid(BasketItem)), button(typeid(engine::Button));
    CheckPresses("wash view", {basket, T(typeid(DishwasherItem)), T(typeid(BlankItem)), button});

    // Both open baskets through the two bought washers, so the disinfection rail holds baskets too.
    WashIntoDisinfection();
    ASSERT_EQ(testing_support::ThePlay().DisinBasket().size(), 2u);

    // The level shortcut opens the cabinet (with three dozen plates to file) and the award window.
    ASSERT_TRUE(Driver().Tap(PartOf("MainWindow", "LevelBtn")));
    Run(1.0f);
    ASSERT_TRUE(WindowManager::Instance().IsWindowOpen("AwardWindow"));
    CheckPresses("wash view with the award window open", {button});
    ASSERT_TRUE(Driver().Tap(PartOf("AwardWindow", "CloseBtn")));
    ASSERT_TRUE(Driver().Tap(PartOf("MainWindow", "SettingBtn")));
    Run(0.5f);
    ASSERT_TRUE(WindowManager::Instance().IsWindowOpen("SettingWindow"));
    CheckPresses("wash view with the settings open", {button, T(typeid(engine::Toggle))});
    ASSERT_TRUE(Driver().Tap(PartOf("SettingWindow", "CloseBtn")));

    ASSERT_TRUE(Driver().Key("2"));
    Settle();
    const T arrow(typeid(StationButton));
    CheckPresses("disinfection view",
                 {basket, T(typeid(SterilizerItem)), T(typeid(DisinfectionItem)), arrow, button});
    ASSERT_TRUE(Driver().Tap("DisinStation/rightBtn"));
    Run(0.8f);
    CheckPresses("second half of the disinfection view", {T(typeid(DisinfectionItem)), arrow, button});
    ASSERT_TRUE(Driver().Tap("DisinStation/leftBtn"));
    Run(0.8f);

    ASSERT_TRUE(Driver().Key("3"));
    Settle();
    CheckPresses("cabinet view", {basket, T(typeid(DrawerItem)), button});
    Cabint& cabinet = *GameManager::Instance()->Cabinet;
    DrawerItem& plates = *cabinet.Drawers.at(0);
    ASSERT_FALSE(plates.islock) << "the plate drawer is free";
    ASSERT_TRUE(Driver().Tap(plates.GetGameObject()->Path()));
    Run(1.0f);
    ASSERT_TRUE(cabinet.isOpen);
    // The presses on its slots file plates: the drawer fills up, and closed it offers its sale.
    CheckPresses("cabinet view with the plate drawer open", {T(typeid(CabintItem)), button});
    ASSERT_TRUE(Driver().Tap(PartOf("MainWindow", "CloseCabtinBtn")));
    Run(1.0f);
    ASSERT_TRUE(plates.SellBtn && plates.SellBtn->ActiveInHierarchy()) << plates.SpaceNum << " plates filed";
    CheckPresses("cabinet view with a drawer to sell", {arrow, T(typeid(DrawerItem))});
    // SELL is a finger's size: 120 units of the 1080-wide reference column on the short side of its press
    // area (60 px in a 540-wide window).
    const glm::vec2 sell = ScreenBox(*plates.SellBtn);
    const float column = std::min(static_cast<float>(m_screenSize.x), m_screenSize.y * 9.0f / 16.0f);
    EXPECT_GE(std::min(sell.x, sell.y), 120.0f / 1080.0f * column) << sell.x << " x " << sell.y << " px";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReachabilityTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
