#pragma once
// Glyphs of the one font, rasterised by SDL2_ttf on first use at each pixel size and packed into one
// texture (white, coverage in alpha). The font is opened lazily, on the first text drawn.
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

struct Glyph {
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // in the atlas; empty for a blank glyph
    glm::vec2 offset{0.0f};  // from the pen on the baseline to the bitmap's bottom-left, pixels (y up)
    glm::vec2 size{0.0f};    // bitmap size, pixels
    float advance = 0.0f;
};

// One laid-out glyph: a rectangle in pixels relative to the text's origin (y up) and its atlas corners.
struct GlyphQuad {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;
    int line;
};

struct TextLayoutOptions {
    float align = 0.0f;     // each line: 0 starts at x 0, 0.5 is centred on it, 1 ends at it
    float maxWidth = 0.0f;  // > 0: lines are broken at spaces (or inside a long word) to fit, pixels
    float lineSpacing = 1.0f;
    bool bold = false;
};

// Quads relative to the first line's baseline at x 0 (y up, pixels); line i's baseline is at
// -i * lineHeight.
struct TextLayout {
    std::vector<GlyphQuad> quads;
    int lines = 1;
    float lineHeight = 0.0f;              // including the line spacing
    float ascent = 0.0f, descent = 0.0f;  // of the font at this size; descent is below the baseline (> 0)
    float width = 0.0f;                   // of the widest line
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(std::filesystem::path fontPath) : m_fontPath(std::move(fontPath)) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Lays out UTF-8 text at `pixelSize` ('\n' breaks lines). False when the font cannot be used (Error()).
    bool Layout(std::string_view text, int pixelSize, const TextLayoutOptions& options, TextLayout& out);
    GLuint Texture() const { return m_texture; }
    const std::string& Error() const { return m_error; }

    // Sizes beyond this are drawn by scaling up the largest rasterised size.
    static constexpr int kMaxPixelSize = 128;

    // Starts a frame: an atlas that filled up last frame is emptied and refilled from here.
    void BeginFrame();

private:
    struct Face {
        float lineHeight = 0, ascent = 0, descent = 0;
        std::unordered_map<uint32_t, Glyph> glyphs;
        std::unordered_map<uint64_t, float> kerning;  // (left << 32 | right) -> pixels
    };
    bool Open();
    Face& FaceFor(int pixelSize, bool bold);
    const Glyph& GlyphFor(Face& face, int pixelSize, bool bold, uint32_t codepoint);
    void UseStyle(int pixelSize, bool bold);
    void AllocateTexture();
    static constexpr int kLargeSize = 1024;

    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    std::filesystem::path m_fontPath;
    std::unique_ptr<TTF_Font, FontCloser> m_font;
    bool m_failed = false, m_ttfInit = false;
    std::string m_error;
    std::unordered_map<int, Face> m_faces;
    GLuint m_texture = 0;
    int m_width = 512, m_height = 512;
    int m_penX = 1, m_penY = 1, m_rowHeight = 0;  // shelf packing
    int m_currentSize = 0;
    bool m_currentBold = false;
    struct Placed {
        uint32_t codepoint;
        Glyph glyph;
        float kern;  // before this glyph
    };
    std::vector<Placed> m_placed;  // reused by Layout
    Glyph m_unplaced;
    bool m_full = false;  // new glyphs show blank until the next frame empties the atlas
};

}  // namespace engine::sdl
