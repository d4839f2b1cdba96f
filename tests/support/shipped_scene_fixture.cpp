/*
 * Moves the shipped scene along by the automation driver's taps and frames, then reads the live
 * game objects to learn what came of them. Objects are tapped by their hierarchy path, so a move
 * goes through the game's own input handling and can be refused. Both frame-counting loops have an
 * upper bound followed by an assertion, so a scene that gets stuck fails the test instead of
 * hanging it.
 */
#include "support/shipped_scene_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/camera.h"
#include "platform/pointer.h"
#include "play/basket_item.h"
#include "play/play_state.h"
#include "stations/dishwasher_item.h"
#include "support/game_harness.h"
#include "ui/ui_settings.h"
#include "ui/window_base.h"
#include "ui/window_manager.h"

namespace testing_support {

void ShippedSceneFixture::Settle() {
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    int still = 0;
    // Ten still frames in a row are needed within 360; one moving frame sets the count back to 0,
    // so a short pause inside a blend does not end the wait.
    for (int frame = 0; frame < 60 * 6 && still < 10; ++frame) {
        const glm::vec3 p = camera->GetTransform()->Position();
        const glm::quat q = camera->GetTransform()->Rotation();
        Driver().Frames(1);
        // A quaternion and its negative are the same rotation, hence the absolute value: near 1
        // means the camera has not turned.
        const bool moved = glm::length(camera->GetTransform()->Position() - p) > 1e-4f ||
                           std::abs(glm::dot(camera->GetTransform()->Rotation(), q)) < 1.0f - 1e-7f;
        still = moved ? 0 : still + 1;
    }
    ASSERT_GE(still, 10) << "the camera never settled";
    Run(0.6f);  // rails and the disinfection area slide for at most half a second
}

std::string ShippedSceneFixture::PartOf(const std::string& window, const std::string& part) {
    WindowBase* w = WindowManager::Instance().FindWindow(window);
    engine::GameObject* go = w ? window_util::FindDeep(w->GetGameObject(), part) : nullptr;
    // The same text answers for a window that was not found and for a part missing inside it.
    return go ? go->Path() : "(" + window + " has no " + part + ")";
}

void ShippedSceneFixture::ShowShortcuts() {
    UiSettings::Instance().cheats = true;
    WindowManager::Instance().OpenWindow("MainWindow", true, false);
    Driver().Frames(1);
}

void ShippedSceneFixture::WashIntoDisinfection() {
    PlayState& items = testing_support::ThePlay();
    std::vector<DishwasherItem*> used;
    for (const auto& ref : items.WasherItems()) {
        DishwasherItem* washer = ref.Get();
        if (!washer || washer->m_Islock || !washer->GetGameObject()->ActiveInHierarchy()) continue;
        BasketItem* open = nullptr;
        for (const auto& b : items.WashBasket())
            if (b && !b->m_Islock) {
                open = b.Get();
                break;
            }
        // With no open basket left the remaining washers stay empty; only those in used are waited
        // for below.
        if (!open) break;
        ASSERT_TRUE(Driver().Tap(open->GetGameObject()->Path())) << Driver().LastError();
        ASSERT_TRUE(Driver().Tap(washer->GetGameObject()->Path())) << Driver().LastError();
        ASSERT_TRUE(washer->m_OnUse) << washer->GetGameObject()->Path() << " took no load";
        used.push_back(washer);
        Run(0.8f);  // the load jumps in and the rail closes up
    }
    // At most 2400 frames. If no washer took a load, done stays true and the loop ends without
    // running a frame.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        bool done = true;
        for (DishwasherItem* w : used)
            done = done && w->m_AfterUse;
        if (done) break;
        Driver().Frames(1);
    }
    for (DishwasherItem* w : used) {
        ASSERT_TRUE(w->m_AfterUse) << w->GetGameObject()->Path() << " never finished its wash";
        ASSERT_TRUE(Driver().Tap(w->GetGameObject()->Path())) << Driver().LastError();
    }
}

engine::GameObject* ShippedSceneFixture::PressAndLetGo(glm::vec2 point) {
    Driver().DownAt(point);
    // Has to be read while the press is still held, before the release below ends it.
    engine::GameObject* taken = Engine().Events().PressedObject(-1);
    engine::InputEvent up;
    up.type = engine::InputEvent::Type::PointerUp;
    up.position = m_away;
    m_backend->Inject(up);
    m_runner->Frame();
    return taken;
}

bool ShippedSceneFixture::Reported(const std::string& type, const std::string& name) {
    const nlohmann::json dump = nlohmann::json::parse(Driver().DumpJson());
    for (const auto& e : dump["analytics"])
        if (e["type"] == type && e["name"] == name) return true;
    return false;
}

}  // namespace testing_support
