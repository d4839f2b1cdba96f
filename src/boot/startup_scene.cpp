/*
 * Registers a callback that builds the start-up object tree and hands it to the world passed in.
 */
#include "boot/startup_scene.h"

#include <memory>

#include "boot/r_framework.h"
#include "platform/game_object.h"
#include "platform/world.h"

void RegisterStartupScene(engine::World& world) {
    world.RegisterScene("Startup", [](engine::World& w) {
        // Built detached and adopted whole, so RFramework's creation step finds its children.
        std::unique_ptr<engine::GameObject> root = engine::GameObject::Make("RFramework");
        engine::GameObject* ugui = root->AddChild("UGUI");
        // RFramework::InitUiManager finds these three by path, such as "UGUI/UIRoot", so the names
        // must match there.
        ugui->AddChild("UIRoot");
        ugui->AddChild("WndRoot");
        ugui->AddChild("UICamera");
        root->AddComponent<RFramework>();
        w.Adopt(std::move(root));
    });
}
