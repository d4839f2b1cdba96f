/*
 * Draws 128-pixel icons in code from filled shapes, laid back to front so that a later call covers
 * an earlier one. Each of the two public functions makes its own canvas, paints the round badge
 * first, then a motif over it, and turns the result into a named sprite. A tableware icon takes
 * its motif from an exact name, while an award icon searches its name for a piece, then for
 * keywords, and falls back to a star. Nothing is kept between calls.
 */
#include "content/icons.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "content/pixel_canvas.h"
#include "content/tableware_models.h"

namespace content {

namespace {

using glm::vec2;
using glm::vec4;

constexpr int kSize = 128;
// The canvas centre, half of kSize. Shapes are placed as pixel offsets from it with +y up, and
// their sizes are plain pixels too, so a new kSize needs this point and the drawings changed with
// it.
constexpr vec2 C{64.0f, 64.0f};

const vec4 kPorcelain{0.97f, 0.98f, 1.0f, 1.0f};
const vec4 kShade{0.78f, 0.82f, 0.9f, 1.0f};
const vec4 kRim{0.36f, 0.55f, 0.9f, 1.0f};
const vec4 kSteel{0.72f, 0.75f, 0.82f, 1.0f};
const vec4 kSteelDark{0.45f, 0.48f, 0.55f, 1.0f};
const vec4 kIron{0.22f, 0.22f, 0.26f, 1.0f};
const vec4 kWood{0.62f, 0.42f, 0.25f, 1.0f};
const vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};
const vec4 kGoldDark{0.85f, 0.58f, 0.1f, 1.0f};

// The inner disc leaves a 4 pixel border of the darker blue, and the outer one stops 4 pixels
// short of the canvas edge. It has to be painted before the motif, which it would otherwise cover.
void Badge(PixelCanvas& c, vec4 color = vec4(0.86f, 0.93f, 1.0f, 1.0f)) {
    c.FillCircle(C, 60.0f, vec4(0.3f, 0.45f, 0.7f, 1.0f));
    c.FillCircle(C, 56.0f, color);
}

// Matches the whole name, byte for byte, so a longer name that merely contains a piece ends in the
// plain porcelain disc of the last branch.
void DrawPiece(PixelCanvas& c, std::string_view name) {
    if (name == "圆盘子") {
        c.FillCircle(C, 44.0f, kShade);
        c.FillCircle(C, 40.0f, kPorcelain);
        c.FillRing(C, 36.0f, 38.0f, kRim);
        c.FillCircle(C, 24.0f, vec4(0.92f, 0.94f, 0.98f, 1.0f));
    } else if (name == "方盘子") {
        c.FillRect(C - vec2(40), C + vec2(40), kShade, 12.0f);
        c.FillRect(C - vec2(36), C + vec2(36), kPorcelain, 10.0f);
        c.FillRect(C - vec2(24), C + vec2(24), vec4(0.92f, 0.94f, 0.98f, 1.0f), 6.0f);
    } else if (name == "碗") {
        c.FillEllipse(C + vec2(0, 14), vec2(42, 10), kShade);
        // The half ellipse hangs from its flat top at y +14 down to -30. The flat ellipse painted
        // next covers that straight cut and reads as the bowl's opening.
        c.FillLowerEllipse(C + vec2(0, 14), vec2(40, 44), kPorcelain);
        c.FillEllipse(C + vec2(0, 14), vec2(40, 9), vec4(0.85f, 0.88f, 0.95f, 1.0f));
        c.FillRect(C + vec2(-16, -40), C + vec2(16, -32), kShade, 3.0f);
    } else if (name == "大盆") {
        c.FillEllipse(C + vec2(0, 16), vec2(50, 10), kShade);
        c.FillEllipse(C + vec2(0, 2), vec2(44, 24), kPorcelain);
        c.FillEllipse(C + vec2(0, 16), vec2(47, 8), vec4(0.86f, 0.89f, 0.96f, 1.0f));
        c.FillRect(C + vec2(-20, -28), C + vec2(20, -20), kShade, 3.0f);
    } else if (name == "杯子") {
        // The handle is a full ring from x +9 to +43. The body, painted after it and ending at
        // +24, hides the left part and leaves a handle shape.
        c.FillRing(C + vec2(26, 0), 10.0f, 17.0f, kShade);
        c.FillRect(C + vec2(-28, -34), C + vec2(24, 32), kPorcelain, 8.0f);
        c.FillRect(C + vec2(-28, 18), C + vec2(24, 24), kRim);
    } else if (name == "高脚杯") {
        const vec4 glass{0.8f, 0.92f, 1.0f, 1.0f};
        // The glass hangs from y +44 to 0, exactly where the stem begins; the stem ends at -34,
        // inside the foot.
        c.FillLowerEllipse(C + vec2(0, 44), vec2(28, 44), glass);
        c.FillRect(C + vec2(-4, -34), C + vec2(4, 0), glass);
        c.FillEllipse(C + vec2(0, -36), vec2(22, 6), glass);
        c.FillEllipse(C + vec2(-10, 22), vec2(5, 12), vec4(1, 1, 1, 0.8f));
    } else if (name == "平底锅") {
        c.FillCapsule(C + vec2(18, -18), C + vec2(50, -50), 8.0f, kWood);
        // Painted after the handle, so the pan covers the handle's inner end.
        c.FillCircle(C + vec2(-8, 8), 40.0f, kIron);
        c.FillCircle(C + vec2(-8, 8), 33.0f, vec4(0.32f, 0.32f, 0.36f, 1.0f));
    } else if (name == "锅铲") {
        c.FillCapsule(C + vec2(6, -6), C + vec2(44, -44), 6.0f, kWood);
        c.FillRect(C + vec2(-46, 10), C + vec2(-6, 46), kSteel, 6.0f);
        c.FillCapsule(C + vec2(-10, 10), C + vec2(6, -6), 4.0f, kSteelDark);
    } else if (name == "刀") {
        c.FillCapsule(C + vec2(10, -10), C + vec2(42, -42), 8.0f, kIron);
        // The two triangles share the long edge from (10, -10) to the tip at (-44, 44) and
        // together make one four-sided blade.
        c.FillTriangle(C + vec2(10, -10), C + vec2(-44, 44), C + vec2(-2, 14), kSteel);
        c.FillTriangle(C + vec2(10, -10), C + vec2(16, -2), C + vec2(-44, 44), kSteel);
    } else if (name == "勺") {
        c.FillCapsule(C + vec2(0, 0), C + vec2(40, -40), 6.0f, kSteel);
        c.FillEllipse(C + vec2(-22, 22), vec2(20, 20), kSteel);
        c.FillEllipse(C + vec2(-22, 22), vec2(14, 14), kSteelDark);
    } else if (name == "叉") {
        c.FillCapsule(C + vec2(0, 0), C + vec2(40, -40), 6.0f, kSteel);
        c.FillCircle(C + vec2(-8, 8), 14.0f, kSteel);
        for (int i = 0; i < 4; ++i) {
            // Only the offset is scaled by 0.9, not C. Each step moves the base 7.2 pixels right
            // and up, at right angles to the tines: the first starts at (-22, 5.8) from the
            // centre, the last at (-0.4, 27.4).
            const vec2 base = C + vec2(-20 + 8 * i, 2 + 8 * i) * 0.9f + vec2(-4, 4);
            c.FillCapsule(base, base + vec2(-20, 20), 3.0f, kSteel);
        }
    } else {
        c.FillCircle(C, 36.0f, kPorcelain);
    }
}

// Ignores case in text only, so word must be given in lower case. The lambda takes unsigned char
// because tolower is undefined for negative values, which the bytes of Chinese characters can be
// where char is signed.
bool Contains(std::string_view text, std::string_view word) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    return lower.find(word) != std::string::npos;
}

void DrawWasher(PixelCanvas& c) {
    c.FillRect(C - vec2(40, 46), C + vec2(40, 46), vec4(0.85f, 0.88f, 0.93f, 1), 10.0f);
    c.FillRect(C + vec2(-40, 26), C + vec2(40, 46), vec4(0.35f, 0.5f, 0.8f, 1), 8.0f);
    c.FillCircle(C + vec2(0, -8), 26.0f, vec4(0.3f, 0.35f, 0.45f, 1));
    c.FillCircle(C + vec2(0, -8), 20.0f, vec4(0.55f, 0.8f, 1.0f, 1));
}

void DrawBasket(PixelCanvas& c) {
    // Two triangles sharing a diagonal form the basket's side, 96 pixels wide at the top and 72 at
    // the bottom.
    c.FillTriangle(C + vec2(-48, 16), C + vec2(48, 16), C + vec2(36, -40), vec4(0.38f, 0.55f, 0.91f, 1));
    c.FillTriangle(C + vec2(-48, 16), C + vec2(36, -40), C + vec2(-36, -40), vec4(0.38f, 0.55f, 0.91f, 1));
    for (int i = 0; i < 4; ++i)
        c.FillRect(C + vec2(-30 + 18 * i, -30), C + vec2(-24 + 18 * i, 8), vec4(0.2f, 0.3f, 0.6f, 1));
    // The plates come last and reach down to y +12 and +14, a little below the basket's edge at
    // +16, so they overlap it.
    c.FillCircle(C + vec2(-14, 26), 14.0f, kPorcelain);
    c.FillCircle(C + vec2(12, 28), 14.0f, kPorcelain);
}

void DrawCabinet(PixelCanvas& c) {
    c.FillRect(C - vec2(42, 48), C + vec2(42, 48), vec4(0.72f, 0.5f, 0.3f, 1), 6.0f);
    for (int i = 0; i < 3; ++i) {
        // Drawer bottoms fall at -36, -8 and 20. Each drawer is 22 tall, which leaves 6 pixels
        // between them and ends the top one at 42, inside the body's 48.
        const float y = -36.0f + 28.0f * i;
        c.FillRect(C + vec2(-36, y), C + vec2(36, y + 22), vec4(0.86f, 0.66f, 0.42f, 1), 4.0f);
        c.FillRect(C + vec2(-8, y + 9), C + vec2(8, y + 13), vec4(0.4f, 0.28f, 0.16f, 1), 2.0f);
    }
}

void DrawCoins(PixelCanvas& c) {
    for (int i = 0; i < 3; ++i) {
        // The middle coin stands 18 pixels higher than its neighbours, and each coin overlaps the
        // one before it.
        const vec2 at = C + vec2(-16 + 16 * i, -20 + 18 * (i % 2));
        c.FillCircle(at, 26.0f, kGoldDark);
        c.FillCircle(at, 21.0f, kGold);
        c.FillRing(at, 13.0f, 16.0f, kGoldDark);
    }
}

void DrawStar(PixelCanvas& c) {
    const float pi = 3.14159265f;
    for (int i = 0; i < 5; ++i) {
        const float a = pi / 2 + i * 2 * pi / 5;
        const vec2 tip = C + vec2(std::cos(a), std::sin(a)) * 46.0f;
        // The inner corners lie 36 degrees either side of the tip, so neighbouring points of the
        // star share a corner.
        const vec2 l = C + vec2(std::cos(a - pi / 5), std::sin(a - pi / 5)) * 19.0f;
        const vec2 r = C + vec2(std::cos(a + pi / 5), std::sin(a + pi / 5)) * 19.0f;
        c.FillTriangle(l, tip, r, kGold);
    }
    // The five triangles leave a pentagon open in the middle, with corners 19 from the centre; a
    // disc of radius 20 covers it.
    c.FillCircle(C, 20.0f, kGold);
}

}  // namespace

std::shared_ptr<engine::Sprite> MakeTablewareIcon(std::string_view tablewareName) {
    PixelCanvas canvas(kSize, kSize);
    Badge(canvas);
    DrawPiece(canvas, tablewareName);
    return canvas.ToSprite(std::string(tablewareName) + "icon");
}

// The first entry of TablewareModels::Names found in the name wins, and any such match beats the
// keywords below.
std::shared_ptr<engine::Sprite> MakeAwardIcon(std::string_view iconName) {
    PixelCanvas canvas(kSize, kSize);
    Badge(canvas, vec4(1.0f, 0.95f, 0.82f, 1.0f));
    bool drawn = false;
    for (std::string_view piece : TablewareModels::Names)
        if (iconName.find(piece) != std::string_view::npos) {
            // Passes the piece that was found, not the icon's name, because DrawPiece compares
            // whole names.
            DrawPiece(canvas, piece);
            drawn = true;
            break;
        }
    if (!drawn) {
        // The order of the tests decides when several words occur: "WashCabinet" gets the washer.
        // The Latin words match in any case, the Chinese ones by their exact bytes.
        if (Contains(iconName, "wash") || iconName.find("洗") != std::string_view::npos)
            DrawWasher(canvas);
        else if (Contains(iconName, "basket") || iconName.find("篮") != std::string_view::npos ||
                 iconName.find("篓") != std::string_view::npos)
            DrawBasket(canvas);
        else if (Contains(iconName, "cabinet") || iconName.find("柜") != std::string_view::npos)
            DrawCabinet(canvas);
        else if (Contains(iconName, "gold") || Contains(iconName, "coin") ||
                 iconName.find("金") != std::string_view::npos)
            DrawCoins(canvas);
        else
            DrawStar(canvas);
    }
    return canvas.ToSprite(std::string(iconName));
}

}  // namespace content
