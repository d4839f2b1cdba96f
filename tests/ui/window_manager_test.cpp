// The window manager on the real start-up roots, with small probe templates of its own.
#include <gtest/gtest.h>

#include "framework/resources_manager.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "support/game_harness.h"
#include "ui/window_manager.h"

namespace {

// Counts the messages it gets, so delivery to a hidden window shows.
class ProbeWindow : public engine::Cloneable<ProbeWindow, WindowBase> {
public:
    int messages = 0;
    // Returning true is what lets the tests below expect true from SendMessageToWnd, while the
    // counter shows that the call arrived here.
    bool OnMessage(UIMsgID, const WindowParams&) override {
        ++messages;
        return true;
    }
};

// Each test gets a booted game plus two extra window templates: Probe, which carries a window
// behaviour, and Bare, which has none.
class WindowManagerTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        // The base set-up and Boot come first, because the lines below use the engine's resource
        // store and the catalogue.
        GameFixture::SetUp();
        Boot();
        engine::ResourceStore& store = Engine().Resources();
        auto probe = engine::GameObject::Make("Probe");
        // The behaviour has to be added before the registration, since std::move gives the object
        // away there.
        probe->AddComponent<ProbeWindow>();
        store.RegisterTemplate("Windows/Probe", std::move(probe));
        store.RegisterTemplate("Windows/Bare", engine::GameObject::Make("Bare"));
        ResourcesManager& catalogue = ResourcesManager::Instance();
        // The name left of the equals sign is what the tests pass to OpenWindow; the path on the
        // right must match the one registered above.
        ASSERT_TRUE(catalogue.BuildMap("Probe=Windows/Probe", 100));
        ASSERT_TRUE(catalogue.BuildMap("Bare=Windows/Bare", 101));
    }
    WindowManager& Windows() { return WindowManager::Instance(); }
    bool Logged(const std::string& text) { return Engine().LogLines().ContainsError(text); }
};

TEST_F(WindowManagerTest, MissingTemplateOrBehaviourIsLoggedAndNotListed) {
    Windows().OpenWindow("Nowhere", true, false);
    EXPECT_TRUE(Logged("未找到弹窗资源: Resources/Prefabs/UI/Window/Nowhere"));
    EXPECT_EQ(Windows().FindWindow("Nowhere"), nullptr);

    // Unlike Nowhere, this name has a template, so the failure comes from the absent WindowBase
    // component and logs a different error.
    Windows().OpenWindow("Bare", true, false);
    EXPECT_TRUE(Logged("弹窗资源未挂载WindowBase脚本: Resources/Prefabs/UI/Window/Bare"));
    EXPECT_EQ(Windows().FindWindow("Bare"), nullptr);
    EXPECT_FALSE(Windows().IsWindowOpen("Bare"));
    EXPECT_FALSE(Windows().SendMessageToWnd("Bare", UIMsgID::UpdateGold, {5}));
    // The rest of the interface carries on.
    EXPECT_TRUE(Windows().IsWindowOpen("MainWindow"));
}

TEST_F(WindowManagerTest, OpenCloseDestroyAndMessagesToHiddenWindows) {
    int closed = 0;
    Windows().OpenWindow("Probe", true, false, [&] { ++closed; });
    ProbeWindow* first = Windows().FindWindow<ProbeWindow>("Probe");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name, "Probe");
    // Not a MainWindow: the typed look-up gives nothing.
    EXPECT_EQ(Windows().FindWindow<ProbeWindow>("MainWindow"), nullptr);

    // Opening again keeps the one instance and brings it to the front.
    Windows().OpenWindow("MainWindow", true, false);
    // Both openings pass a callback that raises the same counter, yet one close must leave it at
    // 1, not 2.
    Windows().OpenWindow("Probe", true, false, [&] { ++closed; });
    EXPECT_EQ(Windows().FindWindow<ProbeWindow>("Probe"), first);
    engine::Transform* t = first->GetTransform();
    // The last sibling is the front one: with three children under the parent, the index must be
    // 2.
    EXPECT_EQ(t->GetSiblingIndex(), t->Parent()->ChildCount() - 1);

    Windows().CloseWindow("Probe");
    EXPECT_FALSE(Windows().IsWindowOpen("Probe"));
    EXPECT_EQ(closed, 1);
    // A plain close only hides the window, so it can still be found and its handler still answers.
    EXPECT_TRUE(Windows().SendMessageToWnd("Probe", UIMsgID::None, {std::string("hidden")}));
    EXPECT_EQ(first->messages, 1);
    Windows().CloseWindow("Probe");  // the callback ran once and was cleared
    EXPECT_EQ(closed, 1);

    // With true the window is removed as well, so the pointer in first must not be used from here
    // on.
    Windows().CloseWindow("Probe", true);
    EXPECT_EQ(Windows().FindWindow("Probe"), nullptr);
    EXPECT_FALSE(Windows().SendMessageToWnd("Probe", UIMsgID::None));
    Windows().OpenWindow("Probe", true, false);
    ProbeWindow* second = Windows().FindWindow<ProbeWindow>("Probe");
    ASSERT_NE(second, nullptr);
    // The earlier instance had counted one message, so zero shows that this is a new one.
    EXPECT_EQ(second->messages, 0);
    EXPECT_TRUE(Windows().IsWindowOpen("Probe"));
}

TEST_F(WindowManagerTest, CloseAllHidesEveryWindowAndRunsEachCallbackOnce) {
    int probeClosed = 0, mainClosed = 0;
    Windows().OpenWindow("Probe", true, false, [&] { ++probeClosed; });
    Windows().OpenWindow("MainWindow", true, false, [&] { ++mainClosed; });
    Windows().CloseAll();
    EXPECT_FALSE(Windows().IsWindowOpen("Probe"));
    EXPECT_FALSE(Windows().IsWindowOpen("MainWindow"));
    // This window was not opened by the test, so CloseAll must also reach windows that it did not
    // open itself.
    EXPECT_FALSE(Windows().IsWindowOpen("ShootTextWindow"));
    // The second pass finds the windows already hidden, and both counters must stay at 1.
    Windows().CloseAll();
    EXPECT_EQ(probeClosed, 1);
    EXPECT_EQ(mainClosed, 1);
}

TEST_F(WindowManagerTest, ShelteredWindowsGoUnderTheWindowRoot) {
    Windows().OpenWindow("Probe", true, true);
    ProbeWindow* w = Windows().FindWindow<ProbeWindow>("Probe");
    ASSERT_NE(w, nullptr);
    // The root is checked before Get() is compared, so that a null root cannot match a window
    // without a parent.
    ASSERT_TRUE(Windows().m_WndRoot);
    EXPECT_EQ(w->GetGameObject()->Parent(), Windows().m_WndRoot.Get());
}

}  // namespace
