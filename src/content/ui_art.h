#pragma once
// The interface's own small sprites, drawn in code: the gold coin, the settings gear, the red dot and a
// rounded panel.
#include <memory>

#include "platform/texture.h"

namespace content {

struct UiArt {
    UiArt();
    std::shared_ptr<engine::Sprite> coin;
    std::shared_ptr<engine::Sprite> gear;
    std::shared_ptr<engine::Sprite> dot;    // white disc, tinted by the image colour
    std::shared_ptr<engine::Sprite> round;  // white rounded rectangle, tinted by the image colour
};

}  // namespace content
