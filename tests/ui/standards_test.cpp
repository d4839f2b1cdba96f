// The interface's standards on the shipped scene in the phone-sized window (540x1170): every button a
// finger can press is at least 60 px on its short side and no two press areas overlap, and no label is
// drawn smaller than 12 px, in each view and each window the player reaches.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/rect_transform.h"
#include "platform/render.h"
#include "platform/text_layout.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "play/play_state.h"
#include "support/game_harness.h"
#include "tables/tableware_data.h"
#include "tables/tableware_kinds.h"

namespace {

// Walks the shown objects of a running scene and measures them in window pixels. Buttons and
// toggles become boxes that are checked for size and compared pair by pair, while labels are
// measured by the height their letters really have on screen. The tests play through the game with
// taps, keys and waits, and run both checks at each stop under a name that appears in any failure.
// Waiting before each stop matters, because a view or drawer still moving would be measured in the
// wrong place.
constexpr float kLeastPress = 60.0f;  // pixels, the short side of a press area
constexpr float kLeastText = 12.0f;   // pixels, the em of a label

// Start of the path to the main window's buttons; the name of a button is added directly after the
// slash.
const std::string kPanel = "RFramework/UGUI/UIRoot/MainWindow/Panel/";

// An upright box in window pixels, with the object's path kept for failure messages.
struct ScreenBox {
    std::string path;
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 Size() const { return max - min; }
};

ScreenBox BoxOf(const engine::GameObject& go, const engine::RectTransform& rect) {
    // Starts inside out, with huge minimums and tiny maximums, so the first corner replaces both.
    // Taking all the corners gives the surrounding box even when the rectangle is turned.
    ScreenBox box{go.Path(), glm::vec2(1.0e9f), glm::vec2(-1.0e9f)};
    for (const glm::vec3& c : rect.GetWorldCorners()) {
        box.min = glm::min(box.min, glm::vec2(c));
        box.max = glm::max(box.max, glm::vec2(c));
    }
    return box;
}

// Visits parents before children. A hidden object ends the walk for everything beneath it. The
// children are being iterated meanwhile, so a visit must not add or remove any.
void ForEachShown(engine::World& world, const std::function<void(engine::GameObject&)>& visit) {
    std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* go) {
        if (!go->ActiveInHierarchy()) return;
        visit(*go);
        for (const auto& child : go->Children())
            walk(child.get());
    };
    world.ForEachRoot(walk);
}

class Standards : public testing_support::GameFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so that the fixture already has the phone's size when it
        // starts.
        m_screenSize = glm::ivec2(540, 1170);
        GameFixture::SetUp();
    }

    // Every shown button and toggle's press area is big enough and clear of every other one.
    void ExpectPressAreas(const std::string& where) {
        SCOPED_TRACE(where);
        std::vector<ScreenBox> boxes;
        ForEachShown(World(), [&](engine::GameObject& go) {
            const auto* rect = go.GetComponent<engine::RectTransform>();
            // Either component makes an object pressable. One without a rectangle has no area to
            // measure and is left out.
            const bool presses = go.GetComponent<engine::Button>() || go.GetComponent<engine::Toggle>();
            if (rect && presses) boxes.push_back(BoxOf(go, *rect));
        });
        // An empty list would pass every check below. The assertion leaves only this method, so
        // the label check still runs.
        ASSERT_FALSE(boxes.empty());
        for (size_t i = 0; i < boxes.size(); ++i) {
            const ScreenBox& a = boxes[i];
            // Half a pixel is allowed for rounding, so a side of 59.5 passes and 59.4 fails.
            EXPECT_GE(std::min(a.Size().x, a.Size().y), kLeastPress - 0.5f) << a.path;
            // Starting after i compares each pair once and never a box with itself.
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const ScreenBox& b = boxes[j];
                // The boxes must cross on both axes to count. The comparisons are strict, so areas
                // that share just an edge are fine.
                const bool overlap =
                    a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
                EXPECT_FALSE(overlap) << a.path << " and " << b.path << " share press area";
            }
        }
    }

    // Every shown label, on the interface and over the scene, is drawn at least 12 px high.
    void ExpectTextSizes(const std::string& where) {
        SCOPED_TRACE(where);
        const engine::Camera* camera = engine::Camera::Main();
        ForEachShown(World(), [&](engine::GameObject& go) {
            if (const auto* text = go.GetComponent<engine::Text>(); text && !text->text.empty()) {
                const auto* rect = go.GetComponent<engine::RectTransform>();
                const float width = rect ? rect->Rect().width : 0.0f;
                // A rectangle without width would mean dividing by zero below. The return ends the
                // visit to this object only, and the walk goes on.
                if (width <= 0.0f) return;
                const auto c = rect->GetWorldCorners();
                // Corners 0 and 3 are the two ends of the bottom edge. A label 200 units wide that
                // is drawn 100 pixels wide gives 0.5, so a laid-out size of 24 comes to 12 pixels.
                const float pixelsPerUnit = glm::distance(c[0], c[3]) / width;
                // Uses the size after layout, so a text that was shrunk to fit is judged as it is
                // drawn.
                EXPECT_GE(text->Layout().fontSize * pixelsPerUnit, kLeastText - 0.5f)
                    << go.Path() << " \"" << text->text << "\"";
            }
            if (const auto* label = go.GetComponent<engine::TextLabel>(); label && !label->text.empty()) {
                const engine::Transform* t = go.GetTransform();
                // A label in the scene has no rectangle, so its height is found by projecting its
                // origin and a point one letter size above it, then taking the distance between
                // them in pixels.
                const glm::vec3 a = camera->WorldToScreenPoint(t->Position());
                const glm::vec3 b =
                    camera->WorldToScreenPoint(t->TransformPoint(glm::vec3(0, label->size, 0)));
                // Labels behind the camera or with their origin outside the window cannot be read
                // by the player, so they are passed over.
                if (a.z < 0.0f || a.x < 0 || a.y < 0 || a.x > m_screenSize.x || a.y > m_screenSize.y) return;
                EXPECT_GE(glm::distance(glm::vec2(a), glm::vec2(b)), kLeastText - 0.5f)
                    << go.Path() << " \"" << label->text << "\"";
            }
        });
    }

    void ExpectStandards(const std::string& where) {
        ExpectPressAreas(where);
        ExpectTextSizes(where);
    }
};

TEST_F(Standards, EachViewAndTheSettings) {
    // The flags mark the guides as done and the cabinet as open, so that all three views can be
    // visited, and the gold gives a long text, 987.6K.
    Boot({{"GuideFinishBool", "string", "True"},
          {"FirstGameBool", "string", "False"},
          {"NulockCabinetBool", "string", "True"},
          {"IsUnlockCabinetBool", "string", "True"},
          {"CabinetGuideFinishBool", "string", "True"},
          {"GameLevel", "int", "8"},
          {"GoldNum", "int", "987600"}});
    scullery::AutomationDriver& d = Driver();
    ASSERT_TRUE(d.Wait(2.5f));
    ExpectStandards("wash view");
    ASSERT_TRUE(d.Tap(kPanel + "SettingBtn")) << d.LastError();
    ASSERT_TRUE(d.Wait(0.5f));
    ExpectStandards("settings");
    // The settings are closed before the key for the next view is pressed.
    ASSERT_TRUE(d.Tap("RFramework/UGUI/WndRoot/SettingWindow/Panel/Card/CloseBtn")) << d.LastError();
    ASSERT_TRUE(d.Key("2"));
    ASSERT_TRUE(d.Wait(2.5f));
    ExpectStandards("disinfection view");
    ASSERT_TRUE(d.Key("3"));
    ASSERT_TRUE(d.Wait(2.5f));
    ExpectStandards("cabinet view");
    // Eight clean plates waiting on the cabinet rail, as collected pieces go, to fill the plate drawer.
    const TablewareItem* plate = nullptr;
    // Keeps the first row of the disc kind; later ones are ignored once a plate has been found.
    for (const TablewareItem& row : TablewareData::Instance().GetAllItem())
        if (!plate && TablewareKindOfName(row.Name) == Tableware::disc) plate = &row;
    ASSERT_NE(plate, nullptr);
    for (int i = 0; i < 8; ++i)
        testing_support::ThePlay().SetBasketToCabinet(plate, TablewareType::Normal);
    const std::string drawer = "CabinetStation/Cabinet/Drawers/Drawer1";
    ASSERT_TRUE(d.Tap(drawer)) << d.LastError();
    ASSERT_TRUE(d.Wait(1.2f));
    ExpectStandards("a drawer open");
    std::vector<std::string> slots;
    // Slots are numbered from 1, and there are as many as the plates put on the rail above.
    for (int i = 1; i <= 8; ++i)
        slots.push_back(drawer + "/Tray/Slots/Slot" + std::to_string(i) + "/m_collider");
    // One gesture passes over all eight slots in order, filling the drawer without separate taps.
    ASSERT_TRUE(d.Slide(slots)) << d.LastError();
    ASSERT_TRUE(d.Tap(kPanel + "CloseCabtinBtn")) << d.LastError();
    ASSERT_TRUE(d.Wait(1.2f));
    ExpectStandards("a drawer filled and closed, its sale on offer");
}

TEST_F(Standards, TheAwardWindow) {
    // Level 1 needs 6 and starts here at 5, so a little more progress completes it and brings up
    // the award window.
    Boot({{"GuideFinishBool", "string", "True"},
          {"FirstGameBool", "string", "False"},
          {"GameLevel", "int", "1"},
          {"LevelProgress", "float", "5"}});
    scullery::AutomationDriver& d = Driver();
    ASSERT_TRUE(d.Wait(2.5f));
    ASSERT_TRUE(d.Tap("WashArea/Washers/Washer1")) << d.LastError();
    // The washer is tapped twice with its running time in between; the port below is handled in
    // the same way.
    ASSERT_TRUE(d.Wait(20.0f));
    ASSERT_TRUE(d.Tap("WashArea/Washers/Washer1")) << d.LastError();
    ASSERT_TRUE(d.Key("2"));
    ASSERT_TRUE(d.Wait(2.5f));
    const std::string port = "DisinStation/DisinMachine/Machine1/Port1";
    ASSERT_TRUE(d.Tap(port)) << d.LastError();
    ASSERT_TRUE(d.Wait(15.0f));
    ASSERT_TRUE(d.Tap(port)) << d.LastError();
    ASSERT_TRUE(d.Wait(1.5f));
    // Without this check a level left unfinished would have the plain view measured under the
    // award window's name.
    ASSERT_TRUE(d.DumpState(false)["windows"]["AwardWindow"]["open"].get<bool>())
        << "the level was completed";
    ExpectStandards("award window");
}

}  // namespace
