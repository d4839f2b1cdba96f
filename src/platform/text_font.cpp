/*
 * Reads a font file into memory, refuses it unless its table directory holds together, and answers
 * glyph queries through stb_truetype. Load hands the bytes to FromBytes, which checks them before
 * stb_truetype parses them and only then builds a Font. Measurements leave here in em, through one
 * scale set at construction, so layout code multiplies by its own font size.
 */
#include "platform/text_font.h"

#include <fstream>
#include <iterator>

// The one translation unit that compiles stb_truetype.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

struct Font::Impl {
    std::vector<uint8_t> bytes;  // stb_truetype reads the font in place: it lives as long as the info
    stbtt_fontinfo info{};
};

namespace {

uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// stb_truetype trusts every offset in the file: a truncated or mistaken file must be refused before it
// reads past the end. Checks the face's table directory and that each table lies inside the file.
bool WholeTableDirectory(const std::vector<uint8_t>& b, size_t face) {
    if (face + 12 > b.size()) return false;
    const size_t tables = static_cast<size_t>(b[face + 4]) << 8 | b[face + 5];
    if (tables == 0 || face + 12 + tables * 16 > b.size()) return false;
    for (size_t t = 0; t < tables; ++t) {
        const size_t record = face + 12 + t * 16;
        // Both are widened to 64 bits so the sum below cannot wrap: 0xFFFFFFF0 + 0x20 would come
        // to 0x10 in 32 bits and pass.
        const uint64_t offset = ReadU32(b, record + 8), length = ReadU32(b, record + 12);
        if (offset + length > b.size()) return false;
    }
    return true;
}

}  // namespace

Font::Font(std::unique_ptr<Impl> impl, std::string name) : m_impl(std::move(impl)), m_name(std::move(name)) {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&m_impl->info, &ascent, &descent, &lineGap);
    // One em over the font's units per em: at 2048 units, an advance of 1024 becomes 0.5 em. The
    // metrics below need it set first.
    m_emScale = stbtt_ScaleForMappingEmToPixels(&m_impl->info, 1.0f);
    m_metrics = {static_cast<float>(ascent) * m_emScale, static_cast<float>(-descent) * m_emScale,
                 static_cast<float>(lineGap) * m_emScale};
}

// Defined here because destroying m_impl needs the complete Impl.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the font " + file.string() + ": no such file or not readable";
        return nullptr;
    }
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read the font " + file.string();
        return nullptr;
    }
    return FromBytes(std::move(bytes), file.string(), error);
}

std::unique_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, const std::string& name,
                                      std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    const std::vector<uint8_t>& b = impl->bytes;
    const int face = b.size() >= 12 ? stbtt_GetFontOffsetForIndex(b.data(), 0) : -1;
    // The order matters: a negative face must be caught before the cast makes it a huge offset,
    // and the directory checked before stbtt_InitFont follows it.
    if (face < 0 || !WholeTableDirectory(b, static_cast<size_t>(face)) ||
        !stbtt_InitFont(&impl->info, b.data(), face) || impl->info.numGlyphs <= 0) {
        error = "the font " + name + " is not a TrueType or OpenType font (or it is cut short)";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<Font>(new Font(std::move(impl), name));
}

int Font::GlyphIndex(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&m_impl->info, static_cast<int>(codepoint));
}

float Font::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&m_impl->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * m_emScale;
}

float Font::Kerning(int left, int right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&m_impl->info, left, right)) * m_emScale;
}

// GlyphAtlas::AddGathered runs this on several threads at once, so it may write only to `out`,
// which stays untouched on false. `padding` must be above zero, as it divides `onEdge`: 128 over 4
// pixels gives 32 a pixel, reaching 0 four pixels outside the outline.
bool Font::RenderSdf(int glyph, float pixelsPerEm, int padding, uint8_t onEdge, SdfBitmap& out) const {
    const float scale = pixelsPerEm * m_emScale;
    int w = 0, h = 0, x = 0, y = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&m_impl->info, scale, glyph, padding, onEdge,
                          static_cast<float>(onEdge) / static_cast<float>(padding), &w, &h, &x, &y);
    if (!sdf) return false;
    out.width = w;
    out.height = h;
    out.offset = {x, y};
    out.pixels.assign(sdf, sdf + static_cast<size_t>(w) * static_cast<size_t>(h));
    stbtt_FreeSDF(sdf, nullptr);
    return true;
}

}  // namespace engine
