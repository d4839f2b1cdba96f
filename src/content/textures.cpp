#include "content/textures.h"

#include <cmath>

#include "content/pixel_canvas.h"

namespace content {

namespace {

constexpr int kSize = 64;

// Smooth value noise in 0..1 with cells of `cell` pixels, wrapping horizontally so the seam of a lathed
// piece does not show.
float ValueNoise(int x, int y, int cell, uint32_t seed) {
    const int cellsX = kSize / cell;
    const float fx = float(x) / cell, fy = float(y) / cell;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    auto at = [&](int cx, int cy) { return HashNoise(((cx % cellsX) + cellsX) % cellsX, cy, seed); };
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
    const float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
    return a + (b - a) * sy;
}

// A glazed surface: the base colour with a soft sheen band and a thin rim line near the top of the profile.
std::shared_ptr<engine::Texture> Glaze(const char* name, glm::vec3 base, glm::vec3 rim, bool stained,
                                       uint32_t seed) {
    PixelCanvas canvas(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float v = (y + 0.5f) / kSize;
            glm::vec3 c = base * (0.94f + 0.06f * ValueNoise(x, y, 16, seed));
            if (v > 0.86f && v < 0.92f) c = glm::mix(c, rim, 0.75f);
            if (stained) {
                // Food stains: broad brown blotches over a third of the piece, with darker crumbs, so a
                // dirty load reads as dirty from across the room.
                const float n = ValueNoise(x, y, 8, seed + 7) * 0.7f + ValueNoise(x, y, 4, seed + 11) * 0.3f;
                if (n > 0.44f) {
                    const float k = std::min(1.0f, (n - 0.44f) * 5.0f);
                    c = glm::mix(c, glm::vec3(0.42f, 0.27f, 0.12f), 0.9f * k);
                }
                if (HashNoise(x, y, seed + 3) > 0.95f) c = glm::vec3(0.26f, 0.17f, 0.08f);
            } else if (HashNoise(x, y, seed + 5) > 0.992f) {
                c = glm::vec3(1.0f);  // the glint of a clean glaze
            }
            canvas.Blend(x, y, glm::vec4(c, 1.0f));
        }
    return canvas.ToTexture(name);
}

TablewareTextures Make() {
    TablewareTextures t;
    const glm::vec3 porcelain(0.97f, 0.98f, 1.0f), blueRim(0.36f, 0.55f, 0.90f);
    const glm::vec3 gold(1.0f, 0.80f, 0.30f), goldRim(1.0f, 0.93f, 0.62f);
    t.clean = Glaze("TablewareClean", porcelain, blueRim, false, 11);
    // Dirty pieces are a dull yellowish grey under the stains; clean ones a bright blue-white.
    t.dirty =
        Glaze("TablewareDirty", glm::vec3(0.78f, 0.75f, 0.66f), glm::vec3(0.5f, 0.48f, 0.45f), true, 23);
    t.gold = Glaze("TablewareGold", gold, goldRim, false, 37);
    t.goldDirty = Glaze("TablewareGoldDirty", gold * 0.9f, goldRim * 0.85f, true, 41);
    return t;
}

}  // namespace

const TablewareTextures& GetTablewareTextures() {
    // Immutable once made: the pixels never change, so one set per process is safe across engines.
    static const TablewareTextures textures = Make();
    return textures;
}

}  // namespace content
