/*
 * Turns UTF-8 text into positioned, textured quads, drawing glyphs with SDL_ttf into one shared GL
 * texture the first time they are needed. Layout opens the font on first use, decodes the text
 * into glyphs with their kerning, then breaks them into lines and emits a quad for each glyph with
 * ink. A glyph that finds no room marks the atlas full and goes without a quad until BeginFrame
 * empties it. That also makes the uvs of earlier layouts stale, so they must be laid out again.
 * Layout, BeginFrame and the destructor need the GL context current.
 */
#include "platform/sdl/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// Next code point of UTF-8 text; a malformed byte reads as U+FFFD and is skipped.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
    if (extra < 0) return 0xfffd;
    // The shift leaves just the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for one, two or
    // three further bytes. For C3 A9, 0xc3 & 0x1f is 3, and (3 << 6) | 0x29 gives U+00E9.
    uint32_t cp = c & (0x3f >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks the sequence is not consumed, so it is read as a character of its
        // own next: C3 41 gives U+FFFD and then 'A'.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return 0xfffd;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    return cp;
}

}  // namespace

void GlyphAtlas::FontCloser::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

GlyphAtlas::~GlyphAtlas() {
    // The font has to be closed while SDL_ttf is still running, so this comes before TTF_Quit
    // instead of being left to the member's own destructor.
    m_font.reset();
    if (m_texture) glDeleteTextures(1, &m_texture);
    if (m_ttfInit) TTF_Quit();
}

bool GlyphAtlas::Open() {
    if (m_font) return true;
    if (m_failed) return false;
    m_failed = true;  // until proven otherwise: one error message, not one a frame
    if (!m_ttfInit) {
        if (TTF_Init() != 0) {
            m_error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
            return false;
        }
        m_ttfInit = true;
    }
    m_font.reset(TTF_OpenFont(m_fontPath.c_str(), 32));
    m_currentSize = 32;
    if (!m_font) {
        m_error = "cannot open the font " + m_fontPath.string() + ": " + TTF_GetError();
        return false;
    }
    TTF_SetFontHinting(m_font.get(), TTF_HINTING_LIGHT);
    glGenTextures(1, &m_texture);
    AllocateTexture();
    m_failed = false;
    return true;
}

// White RGBA with the coverage in alpha, sampled like every other texture: Mesa's software renderer
// compiles a shader variant per texture format and sampler state, so text shares the images' variant.
void GlyphAtlas::AllocateTexture() {
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // This gives the same texture name new storage, so its id survives growth but all the glyphs
    // drawn so far are lost. BeginFrame therefore drops its glyph records along with it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Changing the size or style empties SDL_ttf's own glyph cache: only do it when they really change.
void GlyphAtlas::UseStyle(int pixelSize, bool bold) {
    if (m_currentSize != pixelSize) {
        TTF_SetFontSize(m_font.get(), pixelSize);
        m_currentSize = pixelSize;
    }
    if (m_currentBold != bold) {
        TTF_SetFontStyle(m_font.get(), bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        m_currentBold = bold;
    }
}

// Emptying waits for the start of a frame, so quads laid out earlier in the same frame keep
// pointing at their own glyphs. The faces go as well, since their glyphs hold uvs into the old
// contents.
void GlyphAtlas::BeginFrame() {
    if (!m_full) return;
    // Small at first (most screens need a few sizes of a few dozen glyphs), larger once that is not enough.
    if (m_width < kLargeSize) {
        m_width = m_height = kLargeSize;
        AllocateTexture();
    }
    m_faces.clear();
    m_penX = m_penY = 1;
    m_rowHeight = 0;
    m_full = false;
}

GlyphAtlas::Face& GlyphAtlas::FaceFor(int pixelSize, bool bold) {
    // Size and weight share one key: 24 pixels is 48 when regular and 49 when bold.
    auto [it, inserted] = m_faces.try_emplace(pixelSize * 2 + (bold ? 1 : 0));
    if (inserted) {
        UseStyle(pixelSize, bold);
        it->second.lineHeight = static_cast<float>(TTF_FontLineSkip(m_font.get()));
        it->second.ascent = static_cast<float>(TTF_FontAscent(m_font.get()));
        // SDL_ttf gives the descent as a negative number below the baseline, and here it is kept
        // as a positive depth.
        it->second.descent = static_cast<float>(-TTF_FontDescent(m_font.get()));
    }
    return it->second;
}

// The reference may be to m_unplaced, which the next glyph without room overwrites, so the caller
// should copy the result at once.
const Glyph& GlyphAtlas::GlyphFor(Face& face, int pixelSize, bool bold, uint32_t codepoint) {
    if (auto it = face.glyphs.find(codepoint); it != face.glyphs.end()) return it->second;
    Glyph g;
    UseStyle(pixelSize, bold);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(m_font.get(), codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = static_cast<float>(advance);
    // Spaces and control characters are not rendered and keep only their advance.
    SDL_Surface* rendered =
        codepoint > ' ' ? TTF_RenderGlyph32_Blended(m_font.get(), codepoint, SDL_Color{255, 255, 255, 255})
                        : nullptr;
    if (rendered) {
        // In this format alpha is the top byte of each 32-bit value on any byte order, which the
        // shift by 24 below depends on.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (surface) {
            SDL_LockSurface(surface);
            // Trim to the inked pixels: the surface is a whole line tall.
            const int w = surface->w, h = surface->h;
            // The bounds start inside out, so x1 is still -1 after the scan when the glyph has no
            // ink.
            int x0 = w, y0 = h, x1 = -1, y1 = -1;
            auto alpha = [&](int x, int y) {
                const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
                return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
            };
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (alpha(x, y)) {
                        x0 = std::min(x0, x), x1 = std::max(x1, x);
                        y0 = std::min(y0, y), y1 = std::max(y1, y);
                    }
            const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
            if (x1 >= 0) {
                // Glyphs fill rows from left to right with a texel left free between them. In an
                // atlas 512 wide, a 12-wide glyph at pen 500 needs 513 and starts a new row above
                // the tallest glyph of the current one.
                if (m_penX + bw + 1 > m_width) {
                    m_penX = 1;
                    m_penY += m_rowHeight + 1;
                    m_rowHeight = 0;
                }
                if (m_penY + bh + 1 > m_height) {
                    m_full = true;
                } else {
                    std::vector<uint8_t> bitmap(static_cast<size_t>(bw) * bh * 4, 255);
                    // Atlas rows go bottom-up like every texture here: the bitmap's last row first.
                    for (int y = 0; y < bh; ++y)
                        for (int x = 0; x < bw; ++x)
                            bitmap[(static_cast<size_t>(y) * bw + x) * 4 + 3] = alpha(x0 + x, y1 - y);
                    glBindTexture(GL_TEXTURE_2D, m_texture);
                    glTexSubImage2D(GL_TEXTURE_2D, 0, m_penX, m_penY, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE,
                                    bitmap.data());
                    g.uvMin = glm::vec2(m_penX, m_penY) / glm::vec2(m_width, m_height);
                    g.uvMax = glm::vec2(m_penX + bw, m_penY + bh) / glm::vec2(m_width, m_height);
                    g.size = glm::vec2(bw, bh);
                    // The surface's top row is the font's ascent above the baseline; its left is the pen,
                    // moved left by a glyph that reaches behind it.
                    g.offset = glm::vec2(static_cast<float>(std::min(minx, 0) + x0), face.ascent - (y1 + 1));
                    m_penX += bw + 1;
                    m_rowHeight = std::max(m_rowHeight, bh);
                }
            }
            SDL_UnlockSurface(surface);
            SDL_FreeSurface(surface);
        }
    }
    if (m_full && g.size.x <= 0.0f && codepoint > ' ') {
        m_unplaced = g;  // not kept: tried again once the atlas has been emptied
        return m_unplaced;
    }
    return face.glyphs.emplace(codepoint, g).first->second;
}

bool GlyphAtlas::Layout(std::string_view text, int pixelSize, const TextLayoutOptions& options,
                        TextLayout& out) {
    out.quads.clear();
    out.lines = 1;
    out.width = 0.0f;
    if (!Open()) return false;
    // Sizes above kMaxPixelSize are drawn at that limit and stretched: twice the limit gives a
    // scale of 2, applied to the metrics, kerning and glyph boxes alike.
    const float scale = pixelSize > kMaxPixelSize ? static_cast<float>(pixelSize) / kMaxPixelSize : 1.0f;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    Face& face = FaceFor(pixelSize, options.bold);
    out.lineHeight = face.lineHeight * scale * options.lineSpacing;
    out.ascent = face.ascent * scale;
    out.descent = face.descent * scale;

    m_placed.clear();
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodepoint(text, i);
        float kern = 0.0f;
        if (previous && cp != '\n') {
            const uint64_t pair = (static_cast<uint64_t>(previous) << 32) | cp;
            auto it = face.kerning.find(pair);
            if (it == face.kerning.end()) {
                // A cached face does not mean the font is set to it, as another layout may have
                // changed size or weight since. Kerning depends on both.
                UseStyle(pixelSize, options.bold);
                const int k = TTF_GetFontKerningSizeGlyphs32(m_font.get(), previous, cp);
                it = face.kerning.emplace(pair, static_cast<float>(k)).first;
            }
            kern = it->second * scale;
        }
        // This is a copy, so the scaling below leaves the cached glyph as it was drawn.
        Glyph g = cp == '\n' ? Glyph{} : GlyphFor(face, pixelSize, options.bold, cp);
        g.advance *= scale;
        g.offset *= scale;
        g.size *= scale;
        m_placed.push_back({cp, g, kern});
        previous = cp == '\n' ? 0 : cp;
    }

    // Lines as [begin, end) of m_placed; a break at a space drops that space.
    auto emitLine = [&](size_t begin, size_t end, int line) {
        while (end > begin && m_placed[end - 1].codepoint == ' ')
            --end;  // trailing spaces do not count
        // The width is measured in a first pass because the shift for alignment must be known
        // before any quad is placed. The first glyph's kerning is left out, since it belongs to a
        // pair split by the line break.
        float pen = 0.0f, width = 0.0f;
        for (size_t k = begin; k < end; ++k) {
            pen += (k > begin ? m_placed[k].kern : 0.0f);
            width = pen + m_placed[k].glyph.advance;
            pen += m_placed[k].glyph.advance;
        }
        out.width = std::max(out.width, width);
        // An align of 0 starts the line at x = 0, 0.5 centres it there and 1 ends it there: a
        // width of 80 centred starts at -40.
        const float shift = -width * options.align;
        const float baseline = -static_cast<float>(line) * out.lineHeight;
        pen = 0.0f;
        for (size_t k = begin; k < end; ++k) {
            const Glyph& g = m_placed[k].glyph;
            pen += (k > begin ? m_placed[k].kern : 0.0f);
            if (g.size.x > 0.0f) {
                const glm::vec2 min = glm::vec2(pen + shift, baseline) + g.offset;
                out.quads.push_back({min, min + g.size, g.uvMin, g.uvMax, line});
            }
            pen += g.advance;
        }
    };
    int line = 0;
    size_t begin = 0, lastSpace = std::string::npos;
    float pen = 0.0f;
    for (size_t k = 0; k < m_placed.size(); ++k) {
        const Placed& p = m_placed[k];
        if (p.codepoint == '\n') {
            emitLine(begin, k, line++);
            begin = k + 1;
            lastSpace = std::string::npos;
            pen = 0.0f;
            continue;
        }
        const float next = pen + (k > begin ? p.kern : 0.0f) + p.glyph.advance;
        // A space never forces a break, and k > begin lets a glyph wider than the limit have a
        // line to itself. With advances of 10 and a limit of 40, "ab cd" overflows at 'd' with 50,
        // so "ab" is emitted and the next line starts at 'c'.
        if (options.maxWidth > 0.0f && next > options.maxWidth && k > begin && p.codepoint != ' ') {
            // Break at the last space of the line, or before this glyph inside a word too long to fit.
            const size_t breakAt = lastSpace != std::string::npos && lastSpace > begin ? lastSpace : k;
            emitLine(begin, breakAt, line++);
            begin = breakAt == k ? k : breakAt + 1;
            lastSpace = std::string::npos;
            pen = 0.0f;
            // The glyphs after the break, up to and including this one, are already on the new
            // line, so the pen is measured again from its start: 20 for "cd".
            for (size_t j = begin; j <= k; ++j)
                pen += (j > begin ? m_placed[j].kern : 0.0f) + m_placed[j].glyph.advance;
            continue;
        }
        if (p.codepoint == ' ') lastSpace = k;
        pen = next;
    }
    // The last line is emitted even when empty, so empty text counts as one line and text ending
    // in a newline gains a blank one.
    emitLine(begin, m_placed.size(), line);
    out.lines = line + 1;
    return true;
}

}  // namespace engine::sdl
