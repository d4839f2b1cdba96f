#include "platform/text_engine.h"

#include <algorithm>
#include <system_error>

#include "platform/log.h"
#include "platform/text_font.h"

namespace engine {

namespace {

std::filesystem::path BoldSibling(const std::filesystem::path& regular) {
    std::string stem = regular.stem().string();
    constexpr std::string_view kRegular = "-Regular";
    if (stem.size() > kRegular.size() &&
        stem.compare(stem.size() - kRegular.size(), kRegular.size(), kRegular) == 0)
        stem.resize(stem.size() - kRegular.size());
    return regular.parent_path() / (stem + "-Bold" + regular.extension().string());
}

// Distance-field bytes per em of distance: the field spans kOnEdge bytes over kSpreadEm.
constexpr float kFieldPerEm = static_cast<float>(GlyphAtlas::kOnEdge) / 255.0f / GlyphAtlas::kSpreadEm;
constexpr float kEdge = static_cast<float>(GlyphAtlas::kOnEdge) / 255.0f;
// Text up to this size (pixels per em) is darkened by this much (pixels), see BuildQuads.
constexpr float kSmallText = 24.0f;
constexpr float kSmallTextDarkening = 0.2f;
// The outermost threshold that still leaves the smoothstep room inside the field.
constexpr float kOutermostEdge = 0.06f;

}  // namespace

TextEngine::TextEngine(TextFonts fonts)
    : m_path(std::move(fonts.regular)), m_fallbackPath(std::move(fonts.fallback)) {}

TextEngine::~TextEngine() = default;

bool TextEngine::Load() {
    if (m_tried) return m_regular != nullptr;
    m_tried = true;
    if (m_path.empty()) {
        // A run that draws no text (a benchmark of the logic) needs none; the program always gives one.
        m_error = "no font was given: text lays out empty";
        log::Info(m_error);
        return false;
    }
    m_regular = Font::Load(m_path, m_error);
    if (!m_regular) {
        log::Error(m_error);
        return false;
    }
    m_bold = LoadBold(m_path);
    std::error_code ec;
    const std::filesystem::path& fallback = m_fallbackPath;
    if (!fallback.empty() && !std::filesystem::equivalent(m_path, fallback, ec) &&
        std::filesystem::exists(fallback, ec)) {
        std::string error;
        m_fallback = Font::Load(fallback, error);
        if (m_fallback)
            m_fallbackBold = LoadBold(fallback);
        else
            log::Info(error + " (no fallback for glyphs the font lacks)");
    }
    return true;
}

std::unique_ptr<Font> TextEngine::LoadBold(const std::filesystem::path& regular) {
    const std::filesystem::path bold = BoldSibling(regular);
    std::error_code ec;
    if (!std::filesystem::exists(bold, ec)) return nullptr;
    std::string error;
    std::unique_ptr<Font> font = Font::Load(bold, error);
    if (!font) log::Info(error + " (bold text thickens the regular font instead)");
    return font;
}

FontFace TextEngine::Face(bool bold) {
    if (!Load()) return {};
    auto pick = [bold](const std::unique_ptr<Font>& regular, const std::unique_ptr<Font>& heavy) {
        if (!bold || !regular) return std::pair<const Font*, float>(regular.get(), 0.0f);
        return heavy ? std::pair<const Font*, float>(heavy.get(), 0.0f)
                     : std::pair<const Font*, float>(regular.get(), kSyntheticBold);
    };
    const auto [font, embolden] = pick(m_regular, m_bold);
    const auto [fallback, fallbackEmbolden] = pick(m_fallback, m_fallbackBold);
    return {font, embolden, fallback, fallbackEmbolden};
}

void TextEngine::LayOut(std::string_view text, const TextLayoutOptions& options, bool bold, TextLayout& out) {
    LayOutText(Face(bold), text, options, out);
}

void TextEngine::LayOutToFit(std::string_view text, const TextLayoutOptions& options, bool bold,
                             float minFontSize, TextLayout& out) {
    LayOutTextToFit(Face(bold), text, options, minFontSize, out);
}

void TextEngine::BuildQuads(const TextLayout& layout, float pixelsPerUnit, const TextLook& look,
                            std::vector<TextQuad>& out) {
    const Font* font = layout.face.font;
    if (!font || layout.fontSize <= 0.0f || layout.glyphs.empty()) return;
    const int tier = GlyphAtlas::TierFor(layout.fontSize * pixelsPerUnit);
    // Small text is pushed out by a fraction of a pixel: unhinted stems, a pixel or two wide, would
    // otherwise show grey where a hinted rasteriser draws them solid. Gone by twice that size.
    const float pixelsPerEm = layout.fontSize * pixelsPerUnit;
    const float darkenPixels = kSmallTextDarkening * std::clamp(2.0f - pixelsPerEm / kSmallText, 0.0f, 1.0f);
    const float fillEdge =
        kEdge - (layout.face.embolden + darkenPixels / std::max(pixelsPerEm, 1.0f)) * kFieldPerEm;
    const float outlineEm = std::max(look.outlineWidth, 0.0f) / layout.fontSize;
    const float outlineEdge = std::max(fillEdge - outlineEm * kFieldPerEm, kOutermostEdge);
    const glm::vec2 atlasSize(m_atlas.Width(), m_atlas.Height());
    const bool shadow = look.shadowOffset != glm::vec2(0.0f) && look.shadowColor.a > 0.0f;

    // The shadow of every glyph goes under every glyph, so a shadow never falls on the letter before it.
    auto emit = [&](glm::vec2 offset, glm::vec4 color, glm::vec4 outline, float fill) {
        for (const LaidGlyph& g : layout.glyphs) {
            const Font* from = g.fallback && layout.face.fallback ? layout.face.fallback : font;
            const GlyphAtlas::Entry* e = m_atlas.Find(*from, g.glyph, tier);
            if (!e) continue;
            TextQuad q;
            q.min = g.pen + offset + e->boxMin * layout.fontSize;
            q.max = g.pen + offset + e->boxMax * layout.fontSize;
            q.uvMin = glm::vec2(e->pos) / atlasSize;
            q.uvMax = glm::vec2(e->pos + e->size) / atlasSize;
            q.color = color;
            q.outlineColor = outline;
            q.fillEdge = fill;
            q.outlineEdge = outlineEdge;
            out.push_back(q);
        }
    };
    // The shadow is the whole outlined shape in one colour.
    if (shadow) emit(look.shadowOffset, look.shadowColor, look.shadowColor, outlineEdge);
    emit(glm::vec2(0.0f), look.color, outlineEdge < fillEdge ? look.outlineColor : look.color, fillEdge);
}

}  // namespace engine
