#pragma once
// Sprites by catalogue name for the interface's images.
#include <memory>
#include <string_view>

#include "platform/texture.h"

namespace ui_sprites {

// The sprite the catalogue names (loaded and cached through the resource catalogue), or nullptr.
std::shared_ptr<engine::Sprite> Load(std::string_view name);

}  // namespace ui_sprites
