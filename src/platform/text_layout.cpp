#include "platform/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/text_font.h"
#include "platform/text_utf8.h"

namespace engine {

namespace {

// Scripts written without spaces between words: a line may break before or after any of their characters.
bool BreaksAround(uint32_t cp) {
    return (cp >= 0x2e80 && cp <= 0x9fff) ||  // CJK radicals, kana, ideographs
           (cp >= 0xac00 && cp <= 0xd7af) ||  // Hangul syllables
           (cp >= 0xf900 && cp <= 0xfaff) ||  // compatibility ideographs
           (cp >= 0xff00 && cp <= 0xffef) ||  // full-width forms
           (cp >= 0x20000 && cp <= 0x3ffff);  // supplementary ideographs
}

struct LineBreaker {
    const FontFace& face;
    float size;
    float maxWidth;  // 0: no wrapping
    TextLayout& out;

    int lineStart = 0;
    float pen = 0.0f;   // the width of the open line, its last glyph included
    int spaceAt = -1;   // the last space of the open line: a break there drops it
    int previous = -1;  // the glyph before, for kerning; -1 at a line's start
    bool previousFallback = false;
    bool previousBreaksAround = false;

    // Pens of the glyphs [lineStart, end) from x 0, without the kerning before the first.
    float Measure(int end) {
        float x = 0.0f;
        for (int k = lineStart; k < end; ++k) {
            LaidGlyph& g = out.glyphs[static_cast<size_t>(k)];
            if (k > lineStart) x += g.pen.x;  // the kerning, parked in pen.x until the line is placed
            x += g.advance;
        }
        return x;
    }

    void EndLine(int end, int nextStart) {
        TextLine line;
        line.begin = lineStart;
        line.end = end;
        while (line.end > line.begin && out.glyphs[static_cast<size_t>(line.end - 1)].codepoint == ' ')
            --line.end;
        float x = 0.0f;
        for (int k = line.begin; k < line.end; ++k) {
            LaidGlyph& g = out.glyphs[static_cast<size_t>(k)];
            x += k > line.begin ? g.pen.x : 0.0f;
            g.pen.x = x;
            x += g.advance;
        }
        line.width = x;
        out.lines.push_back(line);
        lineStart = nextStart;
        spaceAt = -1;
    }

    void HardBreak() {
        EndLine(static_cast<int>(out.glyphs.size()), static_cast<int>(out.glyphs.size()));
        pen = 0.0f;
        previous = -1;
        previousBreaksAround = false;
    }

    void Add(uint32_t cp) {
        LaidGlyph g;
        g.codepoint = cp;
        g.glyph = face.font->GlyphIndex(cp);
        if (g.glyph == 0 && face.fallback) {
            const int other = face.fallback->GlyphIndex(cp);
            if (other != 0) {
                g.glyph = other;
                g.fallback = true;
            }
        }
        if (g.glyph == 0) ++out.missingGlyphs;
        const Font& font = g.fallback ? *face.fallback : *face.font;
        const float embolden = g.fallback ? face.fallbackEmbolden : face.embolden;
        g.advance = (font.Advance(g.glyph) + 2.0f * embolden) * size;
        // Kerning pairs belong to one font: none across the change of font.
        const bool sameFont = previous >= 0 && previousFallback == g.fallback;
        const float kern = sameFont ? font.Kerning(previous, g.glyph) * size : 0.0f;
        g.pen.x = kern;
        const int i = static_cast<int>(out.glyphs.size());
        out.glyphs.push_back(g);
        const bool breaksAround = BreaksAround(cp);
        const bool canBreakBefore = i > lineStart && (breaksAround || previousBreaksAround);
        previous = g.glyph;
        previousFallback = g.fallback;
        previousBreaksAround = breaksAround;
        pen += (i > lineStart ? kern : 0.0f) + g.advance;
        // A space never starts a new line: it is where the open one will break.
        while (maxWidth > 0.0f && pen > maxWidth && i > lineStart && cp != ' ') {
            if (canBreakBefore && i > lineStart) {
                EndLine(i, i);
            } else if (spaceAt > lineStart) {
                EndLine(spaceAt, spaceAt + 1);
            } else {
                ++out.wordBreaks;
                EndLine(i, i);
            }
            pen = Measure(i + 1);
        }
        if (cp == ' ') spaceAt = i;
    }
};

}  // namespace

bool TextLayout::FitsIn(glm::vec2 box) const {
    const float eps = 1e-3f * std::max(fontSize, 1.0f);
    return droppedLines == 0 && wordBreaks == 0 && min.x >= -eps && min.y >= -eps && max.x <= box.x + eps &&
           max.y <= box.y + eps;
}

void LayOutText(const FontFace& face, std::string_view text, const TextLayoutOptions& options,
                TextLayout& out) {
    out.face = face;
    out.fontSize = options.fontSize;
    out.glyphs.clear();
    out.lines.clear();
    out.droppedLines = out.missingGlyphs = out.wordBreaks = 0;
    out.min = out.max = glm::vec2(0.0f);
    if (!face.font || options.fontSize <= 0.0f) return;
    const float size = options.fontSize;
    const FontMetrics& m = face.font->Metrics();
    out.ascent = m.ascent * size;
    out.descent = m.descent * size;
    out.lineHeight = (m.ascent + m.descent + m.lineGap) * size * options.lineSpacing;
    if (text.empty()) return;

    LineBreaker breaker{face, size, options.wrap ? options.box.x : 0.0f, out};
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = DecodeUtf8(text, i);
        if (cp == '\n') {
            breaker.HardBreak();
            continue;
        }
        if (cp == '\t') cp = ' ';
        if (cp < 0x20 || cp == 0x7f) continue;  // other control characters have no look
        breaker.Add(cp);
    }
    breaker.EndLine(static_cast<int>(out.glyphs.size()), static_cast<int>(out.glyphs.size()));

    // The whole block is placed first, then what falls below the box is cut: a cut never moves the lines
    // that stay.
    const size_t lineCount = out.lines.size();
    const float block = static_cast<float>(lineCount - 1) * out.lineHeight + out.ascent + out.descent;
    const float top = options.box.y * options.anchor.y + block * (1.0f - options.anchor.y);
    const float firstBaseline = top - out.ascent;
    size_t shown = lineCount;
    for (size_t i = 1; i < lineCount && options.clipBelow; ++i)
        if (firstBaseline - static_cast<float>(i) * out.lineHeight - out.descent < -0.01f * size) {
            shown = i;
            break;
        }
    out.droppedLines = static_cast<int>(lineCount - shown);
    out.lines.resize(shown);

    // Glyphs of the shown lines only, packed to the front (lines only move their glyphs back).
    size_t write = 0;
    out.min = glm::vec2(options.box.x * options.anchor.x, 0.0f);
    out.max = out.min;
    for (size_t i = 0; i < shown; ++i) {
        TextLine& line = out.lines[i];
        line.baseline = firstBaseline - static_cast<float>(i) * out.lineHeight;
        line.x = (options.box.x - line.width) * options.anchor.x;
        const size_t begin = write;
        for (int k = line.begin; k < line.end; ++k) {
            LaidGlyph g = out.glyphs[static_cast<size_t>(k)];
            g.pen += glm::vec2(line.x, line.baseline);
            out.glyphs[write++] = g;
        }
        line.begin = static_cast<int>(begin);
        line.end = static_cast<int>(write);
        out.min.x = i == 0 ? line.x : std::min(out.min.x, line.x);
        out.max.x = i == 0 ? line.x + line.width : std::max(out.max.x, line.x + line.width);
    }
    out.glyphs.resize(write);
    out.max.y = firstBaseline + out.ascent;
    out.min.y = out.lines.back().baseline - out.descent;
}

void LayOutTextToFit(const FontFace& face, std::string_view text, const TextLayoutOptions& options,
                     float minFontSize, TextLayout& out) {
    TextLayoutOptions o = options;
    auto fits = [&](float size) {
        o.fontSize = size;
        LayOutText(face, text, o, out);
        return out.FitsIn(options.box);
    };
    if (fits(options.fontSize) || options.fontSize <= minFontSize) return;
    // Smaller text breaks into no more lines than larger text does, so going down in size it starts to fit
    // once and stays fitting: a bisection over whole sizes finds the largest that fits. What it returns
    // was laid out and checked, so a rare kerning exception costs a size, never an overflow.
    int lo = static_cast<int>(std::ceil(minFontSize)), hi = static_cast<int>(std::ceil(options.fontSize)) - 1;
    int best = -1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(static_cast<float>(mid))) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    o.fontSize = best >= 0 ? static_cast<float>(best) : minFontSize;
    LayOutText(face, text, o, out);
}

}  // namespace engine
