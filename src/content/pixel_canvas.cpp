/*
 * Rasterises shapes into a float RGBA buffer and copies it out as 8-bit textures or sprites. A
 * shape is a bounding box plus a coverage function: FillBounded samples the function at pixel
 * centres and passes positive results to Blend, which composites them. Later shapes lie over
 * earlier ones, so the order of calls shows in the picture.
 */
#include "content/pixel_canvas.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Signed distance to a segment, for capsules.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of no length counts as its point a, which avoids dividing by zero and makes such a
    // capsule a round dot.
    const float t = len2 > 0.0f ? Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

PixelCanvas::PixelCanvas(int width, int height, glm::vec4 background)
    : m_width(width), m_height(height), m_pixels(std::make_unique<glm::vec4[]>(size_t(width) * height)) {
    std::fill(m_pixels.get(), m_pixels.get() + size_t(width) * height, background);
}

void PixelCanvas::Blend(int x, int y, glm::vec4 color, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const float a = Clamp01(color.a * coverage);
    if (a <= 0.0f) return;
    glm::vec4& dst = m_pixels[size_t(y) * m_width + x];
    // Opaque paint covers what was there: the general blend below gives exactly this, dearly.
    if (a >= 1.0f) {
        dst = glm::vec4(glm::vec3(color), 1.0f);
        return;
    }
    // Colours are stored without alpha multiplied in, hence the division by outA. Paint at 0.5
    // over a pixel of alpha 0.5 gives outA 0.75 and a colour two thirds new, one third old.
    const float outA = a + dst.a * (1.0f - a);
    if (outA <= 0.0f) return;
    const glm::vec3 rgb = (glm::vec3(color) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
    dst = glm::vec4(rgb, outA);
}

template <class Coverage>
void PixelCanvas::FillBounded(glm::vec2 min, glm::vec2 max, glm::vec4 color, Coverage coverage) {
    // The extra pixel on each side leaves room for the soft edge, which reaches past the outline.
    // Clamping to the canvas leaves the loops empty for a shape wholly outside it.
    const int x0 = std::max(0, int(std::floor(min.x)) - 1);
    const int y0 = std::max(0, int(std::floor(min.y)) - 1);
    const int x1 = std::min(m_width - 1, int(std::ceil(max.x)) + 1);
    const int y1 = std::min(m_height - 1, int(std::ceil(max.y)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float c = coverage(glm::vec2(x + 0.5f, y + 0.5f));
            if (c > 0.0f) Blend(x, y, color, c);
        }
}

void PixelCanvas::FillCircle(glm::vec2 centre, float radius, glm::vec4 color) {
    FillEllipse(centre, glm::vec2(radius), color);
}

void PixelCanvas::FillEllipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 color) {
    FillBounded(centre - radii, centre + radii, color, [&](glm::vec2 p) {
        const glm::vec2 d = (p - centre) / radii;
        // r is 1 on the outline, where coverage is 0.5. Scaling by the smaller radius makes the
        // edge softer along the longer axis: with radii 20 and 10 it fades from x = 19 to 21.
        const float r = glm::length(d);
        // Distance in pixels, roughly, from the edge.
        return Clamp01((1.0f - r) * std::min(radii.x, radii.y) + 0.5f);
    });
}

void PixelCanvas::FillLowerEllipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 color) {
    FillBounded(centre - radii, glm::vec2(centre.x + radii.x, centre.y), color, [&](glm::vec2 p) {
        // The flat cut has its own soft edge: the second factor below is 1 up to the centre line
        // and 0.5 at this limit.
        if (p.y > centre.y + 0.5f) return 0.0f;
        const float r = glm::length((p - centre) / radii);
        return Clamp01((1.0f - r) * std::min(radii.x, radii.y) + 0.5f) *
               Clamp01(centre.y + 0.5f - p.y + 0.5f);
    });
}

void PixelCanvas::FillRing(glm::vec2 centre, float inner, float outer, glm::vec4 color) {
    FillBounded(centre - glm::vec2(outer), centre + glm::vec2(outer), color, [&](glm::vec2 p) {
        const float r = glm::length(p - centre);
        // The nearer of the two edges decides, so coverage is 0.5 on both circles.
        return Clamp01(std::min(outer - r, r - inner) + 0.5f);
    });
}

void PixelCanvas::FillRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, float cornerRadius) {
    const glm::vec2 half = (max - min) * 0.5f;
    const glm::vec2 centre = (max + min) * 0.5f;
    // Caps the corner at half the shorter side: a radius of 10 on a 12 by 8 rectangle becomes 4.
    const float r = std::min(cornerRadius, std::min(half.x, half.y));
    FillBounded(min, max, color, [&](glm::vec2 p) {
        // q is measured from the centre of the corner's arc. For a 20 by 10 rectangle with r = 2,
        // a point 10 right of the centre has q = (2, -3), so outside is 0 and coverage 0.5.
        const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(r));
        const float outside =
            glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        return Clamp01(0.5f - outside);
    });
}

void PixelCanvas::FillCapsule(glm::vec2 a, glm::vec2 b, float radius, glm::vec4 color) {
    FillBounded(glm::min(a, b) - glm::vec2(radius), glm::max(a, b) + glm::vec2(radius), color,
                [&](glm::vec2 p) { return Clamp01(radius - SegmentDistance(p, a, b) + 0.5f); });
}

void PixelCanvas::FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
    const float area = Cross(b - a, c - a);
    // Corners in a line, or two that coincide, draw nothing; this also keeps zero-length edges out
    // of the division below.
    if (std::abs(area) < 1e-6f) return;
    // Makes the inside positive for either winding of the corners.
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    FillBounded(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), color, [&](glm::vec2 p) {
        // Distance inside each edge, in pixels.
        auto edge = [&](glm::vec2 u, glm::vec2 v) {
            const glm::vec2 e = v - u;
            return sign * Cross(e, p - u) / glm::length(e);
        };
        return Clamp01(std::min(edge(a, b), std::min(edge(b, c), edge(c, a))) + 0.5f);
    });
}

std::shared_ptr<engine::Sprite> PixelCanvas::ToSprite(std::string name) const {
    auto sprite = std::make_shared<engine::Sprite>();
    // The name is copied here before the next line moves it away, so these two lines must keep
    // their order.
    sprite->texture = ToTexture(name);
    sprite->name = std::move(name);
    sprite->rect = glm::vec4(0, 0, Width(), Height());
    return sprite;
}

std::shared_ptr<engine::Texture> PixelCanvas::ToTexture(std::string name) const {
    auto tex = std::make_shared<engine::Texture>();
    tex->name = std::move(name);
    tex->width = m_width;
    tex->height = m_height;
    tex->rgba.resize(size_t(m_width) * m_height * 4);
    for (size_t i = 0; i < size_t(m_width) * m_height; ++i) {
        // Blend does not limit the colour channels, so they are clamped here to fit a byte.
        const glm::vec4 c = glm::clamp(m_pixels[i], glm::vec4(0.0f), glm::vec4(1.0f)) * 255.0f;
        for (int k = 0; k < 4; ++k) {
            // Rounds half away from zero, as std::lround does, without its call: thousands of icon pixels
            // are made before the first frame.
            const int whole = int(c[k]);
            // 0.5 becomes 127.5 and rounds to 128; 1.0 is exactly 255 and cannot wrap to 0.
            tex->rgba[i * 4 + k] = uint8_t(whole + (c[k] - float(whole) >= 0.5f ? 1 : 0));
        }
    }
    return tex;
}

float HashNoise(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so large products and negative coordinates still
    // give repeatable results.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, and both 0 and 1 can occur.
    return float(h & 0xffffff) / float(0xffffff);
}

}  // namespace content
