#include "ui/ui_sprites.h"

#include "framework/resources_manager.h"
#include "platform/engine.h"
#include "platform/resources.h"

namespace ui_sprites {

std::shared_ptr<engine::Sprite> Load(std::string_view name) {
    ResourcesManager& resources = ResourcesManager::Instance();
    if (!resources.Load<engine::Sprite>(name)) return nullptr;
    // The catalogue hands out borrowed pointers; an image keeps a share of the store's own sprite.
    const std::optional<std::string> path = resources.PathOf(name);
    return path ? engine::Engine::Get().Resources().LoadSprite(*path) : nullptr;
}

}  // namespace ui_sprites
