#include "tutorial/tutorial_fixture.h"

#include <gtest/gtest.h>

#include "app/guide_dump.h"
#include "platform/graphic.h"
#include "platform/ui_widgets.h"
#include "play/game_manager.h"
#include "play/item_manager.h"
#include "state/game_data.h"
#include "stations/cabint.h"
#include "stations/dishwasher_item.h"
#include "stations/drawer_item.h"
#include "stations/sterilizer_item.h"
#include "stations/washer_machine.h"
#include "ui/main_window.h"
#include "ui/window_manager.h"

namespace tutorial_test {

namespace {

// Runs frames until the condition holds, at most `seconds` of game time; whether it came to hold.
template <class Condition>
bool RunUntil(scullery::AutomationDriver& driver, float seconds, Condition done) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i)
        driver.Frames(1);
    return done();
}

DishwasherItem* Washer(int index) {
    WasherMachine* machine = WasherMachine::Instance();
    return machine ? machine->Washers.at(static_cast<size_t>(index)).Get() : nullptr;
}

SterilizerItem* Port(int line, int index) {
    return ItemManager::Instance().SterilizerDic.at(line).at(static_cast<size_t>(index)).Get();
}

}  // namespace

nlohmann::ordered_json TutorialFixture::Guide() const {
    nlohmann::ordered_json dump;
    DumpGuide(dump);
    return dump["guide"];
}

std::string TutorialFixture::WasherPath(int index) {
    return Washer(index)->GetGameObject()->Path();
}

std::string TutorialFixture::PortPath(int line, int index) {
    return Port(line, index)->GetGameObject()->Path();
}

std::string TutorialFixture::MainButtonPath(const std::string& field) {
    const auto* window = WindowManager::Instance().FindWindow<MainWindow>("MainWindow");
    if (!window) return {};
    const engine::Ref<engine::Button>* button = field == "WashBtn"         ? &window->m_WashBtn
                                                : field == "DisinRightBtn" ? &window->m_DisinRightBtn
                                                : field == "CabinetBtn"    ? &window->m_CabinetBtn
                                                                           : &window->m_CloseCabtinBtn;
    return button->Get() ? button->Get()->GetGameObject()->Path() : std::string();
}

std::string TutorialFixture::DrawerPath(int index) {
    return GameManager::Instance()->Cabinet->Drawers.at(static_cast<size_t>(index))->GetGameObject()->Path();
}

int TutorialFixture::Advance() {
    const int id = GameData::GuideId();
    scullery::AutomationDriver& d = Driver();
    switch (id) {
        case 0:
            Run(0.2f);
            break;
        case 101:
            Run(2.2f);  // the wash view selects the first basket meanwhile
            EXPECT_TRUE(d.Tap(WasherPath(0))) << d.LastError();
            break;
        case 102:
            EXPECT_TRUE(RunUntil(d, 30.0f, [] { return Washer(0)->m_AfterUse; })) << "the wash completes";
            break;
        case 103:
            EXPECT_TRUE(d.Tap(WasherPath(0))) << d.LastError();
            break;
        case 104:
            EXPECT_TRUE(d.Tap(MainButtonPath("DisinRightBtn"))) << d.LastError();
            Run(2.2f);  // the camera's blend to the disinfection view
            break;
        case 105:
            EXPECT_TRUE(d.Tap(PortPath(1, 0))) << d.LastError();
            break;
        case 106:
            EXPECT_TRUE(RunUntil(d, 30.0f, [] { return Port(1, 0)->m_AfterUse; })) << "the piece is done";
            break;
        case 107:
            EXPECT_TRUE(d.Tap(PortPath(1, 0))) << d.LastError();
            break;
        case 108:
            EXPECT_TRUE(d.Tap(MainButtonPath("WashBtn"))) << d.LastError();
            Run(2.2f);
            break;
        case 109:
            EXPECT_TRUE(d.Hold(WasherPath(1), 2.2f)) << d.LastError();
            break;
        default:
            ADD_FAILURE() << "no action for guide " << id;
    }
    return id;
}

}  // namespace tutorial_test
