#pragma once
// The engine's text service: the game's font, read on first use, laid out for the interface and the world's
// labels, and turned into quads of atlas glyphs for a backend to draw. Both backends share it: the headless
// one lays text out (so tests can measure it), the window one also draws it.
//
// Bold is the font's bold sibling when there is one beside it (DejaVuSans.ttf -> DejaVuSans-Bold.ttf,
// Name-Regular.ttf -> Name-Bold.ttf), else the regular glyphs thickened through the distance field. Glyphs
// the font lacks come from the fallback font when one is given. Which files those are is the program's
// choice (it knows where its build put them); the engine reads whatever it is handed.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/text_atlas.h"
#include "platform/text_font.h"
#include "platform/text_layout.h"

namespace engine {

class Font;

// How a laid-out text is drawn. Widths and offsets are in the layout's units.
struct TextLook {
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;  // round the glyphs; 0: none (at most about a tenth of the font size)
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset{0.0f};  // (0, 0): no shadow
};

// One glyph to draw: a rectangle in the layout's coordinates, its part of the atlas image (uv 0..1, v up),
// and where its fill and its outline end in the distance field (0..1 of a byte; the outline itself is at
// GlyphAtlas::kOnEdge / 255, smaller values lie further out). A quad with both edges equal has no outline.
struct TextQuad {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    glm::vec4 color{1.0f}, outlineColor{1.0f};
    float fillEdge = 0.5f, outlineEdge = 0.5f;
};

class TextEngine {
public:
    // How far a bold made from the regular glyphs pushes each outline out, em.
    static constexpr float kSyntheticBold = 0.025f;

    explicit TextEngine(TextFonts fonts);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // The face of a style. Its font is nullptr when the font file cannot be read: that is reported once, as
    // an error line naming the file, and text then lays out empty.
    FontFace Face(bool bold);
    void LayOut(std::string_view text, const TextLayoutOptions& options, bool bold, TextLayout& out);
    // Shrinks the text to fit options.box, down to minFontSize (see LayOutTextToFit).
    void LayOutToFit(std::string_view text, const TextLayoutOptions& options, bool bold, float minFontSize,
                     TextLayout& out);

    // Appends the quads that draw `layout` seen at `pixelsPerUnit` screen pixels per layout unit: the shadow
    // first (when the look has one), then the glyphs. Rasterises the glyphs the atlas does not hold yet.
    void BuildQuads(const TextLayout& layout, float pixelsPerUnit, const TextLook& look,
                    std::vector<TextQuad>& out);

    GlyphAtlas& Atlas() { return m_atlas; }
    // Starts a frame of drawing (the atlas makes room if it ran out during the last one).
    void BeginFrame() { m_atlas.BeginFrame(); }
    const std::filesystem::path& FontPath() const { return m_path; }
    // Why the font cannot be used; empty while it can (or before it was first needed).
    const std::string& Error() const { return m_error; }

private:
    bool Load();
    // The bold sibling beside a regular font file, or nullptr.
    static std::unique_ptr<Font> LoadBold(const std::filesystem::path& regular);

    std::filesystem::path m_path;
    std::filesystem::path m_fallbackPath;
    std::unique_ptr<Font> m_regular, m_bold;
    std::unique_ptr<Font> m_fallback, m_fallbackBold;
    bool m_tried = false;
    std::string m_error;
    GlyphAtlas m_atlas;
};

}  // namespace engine
