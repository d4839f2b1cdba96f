#include "content/content.h"

#include <memory>
#include <string>

#include "content/demo_scene.h"
#include "content/guide_window_template.h"
#include "content/icons.h"
#include "content/kit.h"
#include "content/play_scene.h"
#include "content/templates.h"
#include "content/window_templates.h"
#include "framework/catalogue.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/storage.h"
#include "platform/world.h"

namespace content {

namespace {

// The award icons are every sprite the catalogue names that is not a table, a window or a tableware icon;
// they are registered where the catalogue says, as are the tableware icons. Without a catalogue the
// conventional folder is used, so tests that build the scene alone still find the sprites.
void RegisterSprites(engine::Engine& engine, const Kit& kit) {
    engine::ResourceStore& resources = engine.Resources();
    Catalogue catalogue;
    if (auto text = engine.GetStorage().ReadRawFile("ConfigMap.txt")) {
        if (LoadStatus status = catalogue.Build(*text, "ConfigMap.txt"); !status)
            engine::log::Error("The catalogue cannot be read for the sprites: " + status.Message());
    }
    auto pathOf = [&](const std::string& name) {
        const std::string* path = catalogue.Find(name);
        return path ? *path : "Icons/" + name;
    };
    for (const auto& [name, sprite] : kit.icons)
        resources.RegisterSprite(pathOf(name + "icon"), sprite);
    for (const auto& [name, path] : catalogue.Entries()) {
        if (path.rfind("Tables/", 0) == 0 || path.rfind("Windows/", 0) == 0) continue;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, "icon") == 0 &&
            kit.icons.count(name.substr(0, name.size() - 4)))
            continue;
        resources.RegisterSprite(path, MakeAwardIcon(name));
    }
}

}  // namespace

void RegisterAll(engine::Engine& engine) {
    auto kit = std::make_shared<const Kit>();
    RegisterTemplates(engine.Resources(), *kit);
    RegisterSprites(engine, *kit);
    RegisterWindowTemplates(engine);

    engine::World& world = engine.GetWorld();
    world.RegisterScene("Empty", [](engine::World&) {});
    RegisterPlayScene(world, kit);
    RegisterGuideContent(engine, kit);  // after the main window and the play scene, which it extends
    RegisterDemoScene(world, "Demo");
}

}  // namespace content
