#pragma once
// Text laid out into lines: UTF-8 decoded, kerned, broken at spaces (and between ideographs) to a width,
// placed in a box by an anchor, measured; and the largest size at which it fits a box. Plain data, in
// the caller's units (the UI's canvas units, a world label's pixels): the metrics are the font's own,
// unhinted, so a layout scaled by k is the layout at k times the size.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Font;

// What the layout reads of a face: the font, and for a bold drawn from a regular font, how far its outlines
// are pushed out on each side (em). The thickening widens every advance by twice that.
// A code point the font lacks is taken from the fallback font when that has it.
struct FontFace {
    const Font* font = nullptr;
    float embolden = 0.0f;
    const Font* fallback = nullptr;
    float fallbackEmbolden = 0.0f;
};

struct TextLayoutOptions {
    float fontSize = 14.0f;        // the em, in the layout's units
    glm::vec2 box{0.0f};           // width and height of the box the lines sit in (0: a point)
    glm::vec2 anchor{0.0f, 1.0f};  // 0..1: x aligns each line (left, centre, right), y places the block
    bool wrap = false;             // break lines to the box's width (when it has one)
    bool clipBelow = false;        // drop the lines whose bottom falls below the box (never the first)
    float lineSpacing = 1.0f;      // times the font's line height
};

// A glyph in place: its pen point on the baseline, in the box's coordinates (origin at the box's
// bottom-left corner, y up).
struct LaidGlyph {
    uint32_t codepoint = 0;
    int glyph = 0;          // in the font; 0 is the font's missing-glyph box
    bool fallback = false;  // the glyph is the fallback font's
    glm::vec2 pen{0.0f};
    float advance = 0.0f;
};

struct TextLine {
    int begin = 0, end = 0;  // its glyphs in TextLayout::glyphs, without the spaces where it broke
    float x = 0.0f;          // where its first glyph's pen starts
    float width = 0.0f;      // from there to the end of its last advance (trailing spaces do not count)
    float baseline = 0.0f;
};

struct TextLayout {
    FontFace face;
    float fontSize = 0.0f;  // as laid out: smaller than asked when fitted to a box
    float ascent = 0.0f, descent = 0.0f, lineHeight = 0.0f;
    std::vector<LaidGlyph> glyphs;  // of the shown lines
    std::vector<TextLine> lines;    // shown, top to bottom; none for an empty text
    int droppedLines = 0;           // cut off below the box
    int missingGlyphs = 0;          // code points neither the font nor its fallback has a glyph for
    int wordBreaks = 0;             // words too long for the width, broken inside
    // The block of shown lines: from the left of the leftmost line to the right of the widest, from the
    // first line's ascent to the last one's descent.
    glm::vec2 min{0.0f}, max{0.0f};

    glm::vec2 Size() const { return max - min; }
    // Every line shown, no word broken, and the block inside [0, box].
    bool FitsIn(glm::vec2 box) const;
};

void LayOutText(const FontFace& face, std::string_view text, const TextLayoutOptions& options,
                TextLayout& out);
// The largest whole size from options.fontSize down to minFontSize at which the text fits options.box
// (see TextLayout::FitsIn); minFontSize itself, laid out as asked, when none does.
void LayOutTextToFit(const FontFace& face, std::string_view text, const TextLayoutOptions& options,
                     float minFontSize, TextLayout& out);

}  // namespace engine
