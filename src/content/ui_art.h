#pragma once
// The interface's own small sprites, drawn in code: the gold coin, the settings gear and the red dot.
#include <memory>

#include "platform/texture.h"

namespace content {

struct UiArt {
    UiArt();
    std::shared_ptr<engine::Sprite> coin;
    std::shared_ptr<engine::Sprite> gear;
    std::shared_ptr<engine::Sprite> dot;  // white disc, tinted by the image colour
};

}  // namespace content
