#pragma once
// One TrueType or OpenType face read from a file: its line metrics, glyphs, advances and kerning in em
// units (1.0 is the font size), and its glyphs as signed-distance bitmaps for the glyph atlas. The reader
// is stb_truetype, kept out of this header. A font file is trusted as an asset is: it is checked to be a
// whole font (its table directory inside the file), not hardened against crafted outlines.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The TrueType files of all text, as the program chose them (the text engine reads them on first use).
struct TextFonts {
    std::filesystem::path regular;   // empty: text lays out empty
    std::filesystem::path fallback;  // for the code points the regular font lacks; empty: none
};

struct FontMetrics {
    float ascent = 0.0f;   // above the baseline
    float descent = 0.0f;  // below the baseline (positive)
    float lineGap = 0.0f;  // extra room between lines
};

// A glyph's signed distance to its outline, one byte a pixel, rows from the top. A byte of `onEdge` lies on
// the outline, more is inside; each pixel of distance changes the value by onEdge / padding.
struct SdfBitmap {
    int width = 0, height = 0;
    glm::ivec2 offset{0};  // from the pen on the baseline to the bitmap's top-left corner, pixels, y down
    std::vector<uint8_t> pixels;
};

class Font {
public:
    // The face in the file, or nullptr with an error naming the file (unreadable, or not a font).
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string& error);
    // The same from bytes already read; `name` is what errors call the font.
    static std::unique_ptr<Font> FromBytes(std::vector<uint8_t> bytes, const std::string& name,
                                           std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return m_name; }
    const FontMetrics& Metrics() const { return m_metrics; }
    // 0 when the font has no glyph for the code point: glyph 0 is the font's own "missing" box.
    int GlyphIndex(uint32_t codepoint) const;
    float Advance(int glyph) const;
    float Kerning(int left, int right) const;  // added between the two glyphs' advances
    // The glyph at pixelsPerEm with `padding` pixels of distance field round its outline. False for a glyph
    // without ink (a space).
    bool RenderSdf(int glyph, float pixelsPerEm, int padding, uint8_t onEdge, SdfBitmap& out) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl, std::string name);
    std::unique_ptr<Impl> m_impl;
    std::string m_name;
    FontMetrics m_metrics;
    float m_emScale = 0.0f;  // em units per font unit
};

}  // namespace engine
