/*
 * Paints three small sprites in code with PixelCanvas, layer over layer, so each later shape
 * covers the ones before it. The UiArt constructor runs each drawing function once and keeps the
 * results as shared pointers, so every UiArt constructed paints its own set.
 */
#include "content/ui_art.h"

#include <cmath>
#include <string>

#include "content/pixel_canvas.h"

namespace content {

namespace {

using glm::vec2;
using glm::vec4;

std::shared_ptr<engine::Sprite> Coin() {
    PixelCanvas c(96, 96);
    const vec2 centre(48.0f, 48.0f);
    c.FillCircle(centre, 46.0f, vec4(0.78f, 0.5f, 0.06f, 1.0f));
    c.FillCircle(centre, 40.0f, vec4(1.0f, 0.8f, 0.22f, 1.0f));
    c.FillRing(centre, 30.0f, 34.0f, vec4(0.9f, 0.62f, 0.1f, 1.0f));
    c.FillRect(centre + vec2(-6.0f, -18.0f), centre + vec2(6.0f, 18.0f), vec4(0.9f, 0.62f, 0.1f, 1.0f), 4.0f);
    c.FillCircle(centre + vec2(-14.0f, 16.0f), 6.0f, vec4(1.0f, 0.95f, 0.7f, 1.0f));
    return c.ToSprite("Coin");
}

std::shared_ptr<engine::Sprite> Gear() {
    PixelCanvas c(96, 96);
    const vec2 centre(48.0f, 48.0f);
    const vec4 white(1.0f);
    // Eight teeth stand 45 degrees apart; i = 2 gives 90 degrees. Each starts 24 pixels from the
    // centre, inside the disc of radius 30 painted next, so no gap shows at its root.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
        const vec2 dir(std::cos(a), std::sin(a));
        c.FillCapsule(centre + dir * 24.0f, centre + dir * 38.0f, 8.0f, white);
    }
    c.FillCircle(centre, 30.0f, white);
    c.FillCircle(centre, 12.0f, vec4(0.2f, 0.3f, 0.5f, 1.0f));  // the hub, in the button colour
    return c.ToSprite("Gear");
}

std::shared_ptr<engine::Sprite> Dot() {
    PixelCanvas c(64, 64);
    c.FillCircle(vec2(32.0f, 32.0f), 30.0f, vec4(1.0f));
    return c.ToSprite("Dot");
}

}  // namespace

UiArt::UiArt() : coin(Coin()), gear(Gear()), dot(Dot()) {}

}  // namespace content
