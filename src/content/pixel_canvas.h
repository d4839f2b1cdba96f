#pragma once
// A small RGBA drawing surface for the textures and icons made in code: filled shapes with soft (one-pixel)
// edges, composited over what is already there. Coordinates are pixels with y up, like the texture rows.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/texture.h"

namespace content {

class PixelCanvas {
public:
    PixelCanvas(int width, int height, glm::vec4 background = glm::vec4(0.0f));

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void Blend(int x, int y, glm::vec4 color, float coverage = 1.0f);
    void FillCircle(glm::vec2 centre, float radius, glm::vec4 color);
    void FillEllipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 color);
    // The half of an ellipse below its centre line (bowls seen from the side).
    void FillLowerEllipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 color);
    void FillRing(glm::vec2 centre, float inner, float outer, glm::vec4 color);
    // Rounded rectangle between min and max corners.
    void FillRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, float cornerRadius = 0.0f);
    // A thick segment with round ends.
    void FillCapsule(glm::vec2 a, glm::vec2 b, float radius, glm::vec4 color);
    void FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);

    // The pixels as a texture (the canvas can be drawn on further afterwards).
    std::shared_ptr<engine::Texture> ToTexture(std::string name) const;
    // The same as a sprite of the whole canvas, named like its texture.
    std::shared_ptr<engine::Sprite> ToSprite(std::string name) const;

private:
    template <class Coverage>
    void FillBounded(glm::vec2 min, glm::vec2 max, glm::vec4 color, Coverage coverage);

    int m_width;
    int m_height;
    std::unique_ptr<glm::vec4[]> m_pixels;
};

// A deterministic hash noise in 0..1 for texture blotches (the same pixels on every run).
float HashNoise(int x, int y, uint32_t seed);

}  // namespace content
