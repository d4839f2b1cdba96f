// Every guide of the table, played on the shipped scene at a tall phone, a wide desktop window and a
// short phone: its card lies whole inside the stations' column, and meets neither its target nor what its
// text speaks of (the machines and their prices, the baskets waiting, the drawers). A wait card has no
// tapping finger.
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/rect_transform.h"
#include "platform/render.h"
#include "platform/world.h"
#include "play/game_manager.h"
#include "state/game_data.h"
#include "tables/guide_data.h"
#include "tutorial/guide_event.h"
#include "tutorial/guide_window.h"
#include "tutorial/tutorial_fixture.h"
#include "ui/window_manager.h"

namespace tutorial_test {
namespace {

constexpr float kSlack = 1.0f;  // pixels

// What the text of each guide speaks of besides its target, as the player reads it. "@rail" is the rail
// of the target's view with its baskets, "@holder" the target's parent (a drawer's tray, a drawer).
const std::map<int, std::vector<std::string>> kNamed = {
    {101, {"WashArea/Washers", "@rail"}},  // the basket picked, the dishwasher
    {102, {"WashArea/Washers"}},           // its ring
    {103, {"WashArea/Washers"}},
    {104, {}},
    {105, {"DisinStation/DisinMachine", "@rail"}},  // the ports, the dishes
    {106, {"DisinStation/DisinMachine"}},           // the ring on the port
    {107, {"DisinStation/DisinMachine"}},
    {108, {}},
    {109, {"WashArea/Washers"}},  // a locked dishwasher and its price
    {110, {"DisinStation/rightBtn", "DisinStation/leftBtn"}},
    {111, {"CabinetStation/Cabinet/Drawers"}},
    {112, {"@holder", "CabinetStation/Cabinet/Drawers", "@rail"}},  // the drawer's slots, the clean dishes
    {113, {"CabinetStation/Cabinet/Drawers"}},
    {114, {"@holder"}},  // what the drawer holds
};

struct Rect {
    glm::vec2 min{1.0e9f};
    glm::vec2 max{-1.0e9f};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Empty() const { return min.x > max.x; }
    bool Meets(const Rect& o) const {
        return !Empty() && !o.Empty() && min.x < o.max.x - kSlack && o.min.x < max.x - kSlack &&
               min.y < o.max.y - kSlack && o.min.y < max.y - kSlack;
    }
};

Rect OfCorners(const engine::RectTransform& rect) {
    Rect r;
    for (const glm::vec3& c : rect.GetWorldCorners())
        r.Add(glm::vec2(c));
    return r;
}

// Where the object shows on screen: its press boxes and the middles of its texts (the prices), and those
// of its shown descendants; an interface element's rectangle.
void AddShown(Rect& r, const engine::GameObject& go) {
    if (!go.ActiveInHierarchy()) return;
    if (const auto* rect = go.GetComponent<engine::RectTransform>()) {
        const Rect own = OfCorners(*rect);
        r.Add(own.min);
        r.Add(own.max);
        return;
    }
    for (const glm::vec3& c : BoxOnScreen(go))
        if (c.z > 0.0f) r.Add(glm::vec2(c));
    if (const auto* label = go.GetComponent<engine::TextLabel>(); label && !label->text.empty()) {
        const glm::vec3 c = engine::Camera::Main()->WorldToScreenPoint(go.GetTransform()->Position());
        if (c.z > 0.0f) r.Add(glm::vec2(c));
    }
    for (const auto& child : go.Children())
        AddShown(r, *child);
}

struct Shape {
    int width;
    int height;
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

class CardPlace : public TutorialFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        m_screenSize = {GetParam().width, GetParam().height};
    }

    engine::GameObject* Resolve(const std::string& name, const engine::GameObject& target) {
        if (name == "@holder") return target.Parent();
        if (name == "@rail") {
            const GameManager* game = GameManager::Instance();
            const std::string root = target.Path().substr(0, target.Path().find('/'));
            if (root == "WashArea") return game->m_WashBasketParent.Get();
            if (root == "DisinStation") return game->m_DisinBasketParent.Get();
            return game->m_CabinetBasketParent.Get();
        }
        return World().FindByPath(name);
    }

    // The current guide's card against the column, its target and what it names.
    void Check() {
        const int id = GameData::GuideId();
        SCOPED_TRACE("guide " + std::to_string(id) + " at " + std::to_string(GetParam().width) + "x" +
                     std::to_string(GetParam().height));
        m_seen.insert(id);
        const auto* window = WindowManager::Instance().FindWindow<GuideWindow>("GuideWindow");
        ASSERT_NE(window, nullptr);
        const GuideInfo* info = GuideEvent::Instance()->GetGuideInfo(id);
        ASSERT_TRUE(info && info->trans.Get());
        ExpectCardAndHandOnScreen(id);
        const engine::Image* cardImage = window->dialogBgSprite.Get();
        ASSERT_TRUE(cardImage && cardImage->GetGameObject()->ActiveInHierarchy()) << "every guide has a card";
        const Rect card = OfCorners(*cardImage->GetGameObject()->GetComponent<engine::RectTransform>());

        const engine::GameObject* panel = World().FindByPath("RFramework/UGUI/UIRoot/MainWindow/Panel");
        ASSERT_NE(panel, nullptr);
        const Rect column = OfCorners(*panel->GetComponent<engine::RectTransform>());
        EXPECT_GE(card.min.x, column.min.x - kSlack) << "the card leaves the column on the left";
        EXPECT_LE(card.max.x, column.max.x + kSlack) << "the card leaves the column on the right";

        engine::GameObject& target = *info->trans.Get();
        Rect aim;
        AddShown(aim, target);
        EXPECT_FALSE(card.Meets(aim)) << "the card covers its target " << target.Path();
        for (const std::string& name : kNamed.at(id)) {
            engine::GameObject* named = Resolve(name, target);
            ASSERT_NE(named, nullptr) << name;
            Rect r;
            AddShown(r, *named);
            EXPECT_FALSE(card.Meets(r)) << "the card covers " << named->Path() << ": card y " << card.min.y
                                        << ".." << card.max.y << ", it " << r.min.y << ".." << r.max.y;
        }
        // "Wait" cards: nothing to tap.
        const nlohmann::ordered_json guide = Guide();
        const bool wait =
            guide["text"].is_string() && guide["text"].get<std::string>().find("Wait") != std::string::npos;
        if (wait && guide["finger"] == true) {
            EXPECT_NE(guide["finger_state"], GuideWindow::kFingerStates[0])
                << "a tapping finger on a wait card";
        }
    }

    std::set<int> m_seen;
};

TEST_P(CardPlace, EveryGuideOfTheTableKeepsItsCardOffWhatItShows) {
    // The first tutorial, a card at each step once its view has come to rest.
    Boot();
    Run(0.2f);
    while (!HasFatalFailure() && !GameData::GuideFinish()) {
        Run(0.6f);
        Check();
        if (HasFatalFailure()) return;
        const int id = GameData::GuideId();
        Advance();
        if (GameData::GuideId() == id) break;
    }
    // The hint of the second room, then the cabinet's.
    ReachSecondMachineHint();
    ASSERT_FALSE(HasFatalFailure());
    Run(0.6f);
    Check();
    StartCabinetTutorial();
    ASSERT_FALSE(HasFatalFailure());
    while (!HasFatalFailure() && !GameData::CabinetGuideFinish()) {
        Run(2.2f);  // the camera comes to the cabinet, a drawer slides
        Check();
        if (HasFatalFailure()) return;
        const int id = GameData::GuideId();
        AdvanceCabinet();
        if (GameData::GuideId() == id && !GameData::CabinetGuideFinish()) break;
    }
    for (const GuideInfo& row : GuideData::Instance().GetAllItem())
        EXPECT_TRUE(m_seen.count(row.guideID)) << "guide " << row.guideID << " was never shown";
}

INSTANTIATE_TEST_SUITE_P(Shapes, CardPlace,
                         ::testing::Values(Shape{540, 1170}, Shape{1280, 720}, Shape{720, 1600}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tutorial_test
