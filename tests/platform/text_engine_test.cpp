// The text engine as the engine owns it: reading the font (and refusing what is not one), the bold face,
// the glyph atlas a backend uploads, the quads it draws, and the UI text component's own layout.
#include "platform/text_engine.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/graphic.h"
#include "platform/headless/headless_backend.h"
#include "platform/rect_transform.h"
#include "platform/text_font.h"
#include "support/engine_fixture.h"

namespace {

using engine::TextEngine;
using engine::TextLayout;
using engine::TextLayoutOptions;

// Reads the fallback font byte for byte: binary mode keeps line ends as they are, and the stream
// buffer iterators skip no white space. A file that does not open gives an empty vector, which the
// caller has to rule out.
std::vector<uint8_t> FontBytes() {
    std::ifstream in(testing_support::TestFonts().fallback, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the file can
// be loaded as soon as this returns.
void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The fixture brings the temporary folder m_dir, the engine, its world and the frame stepping that
// the tests below use.
class TextEngineTest : public testing_support::EngineFixture {};

TEST_F(TextEngineTest, AFileThatIsNotAWholeFontIsRefusedByName) {
    const std::vector<uint8_t> font = FontBytes();
    // The cuts below need a real font: begin() + 2000 would run past the end of a shorter vector,
    // and an unread file would leave nothing to cut.
    ASSERT_GT(font.size(), 100000u);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each case gets further into the file than the one before. The last lacks a single byte, so
    // its header and table directory are whole and only comparing a table's end with the file's
    // size can tell.
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}},
        {"cut after its table directory", std::vector<uint8_t>(font.begin(), font.begin() + 2000)},
        {"cut in its last table", std::vector<uint8_t>(font.begin(), font.end() - 1)},
    };
    for (const Case& c : cases) {
        // The case's description becomes the file's name, so the search for the path in the error
        // shows that the message names the very file that was refused.
        const std::filesystem::path file = m_dir.Path() / (std::string(c.what) + ".ttf");
        WriteFile(file, c.bytes);
        std::string error;
        EXPECT_EQ(engine::Font::Load(file, error), nullptr) << c.what;
        EXPECT_NE(error.find(file.string()), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    const std::filesystem::path missing = m_dir.Path() / "nowhere.ttf";
    EXPECT_EQ(engine::Font::Load(missing, error), nullptr);
    EXPECT_NE(error.find("cannot read the font " + missing.string()), std::string::npos) << error;
    // The same bytes uncut do load, which pins the refusals above on the cuts and not on the font.
    EXPECT_NE(engine::Font::FromBytes(font, "whole", error), nullptr) << error;
}

TEST_F(TextEngineTest, AnUnreadableFontIsReportedOnceAndTextLaysOutEmpty) {
    engine::EngineOptions options;
    options.fonts.regular = m_dir.Path() / "missing.ttf";
    MakeEngine(options);
    TextEngine& texts = Engine().GetTextEngine();
    TextLayoutOptions o;
    o.fontSize = 40.0f;
    TextLayout layout;
    // The regular and the bold face both come down to the missing file, and both layouts go into
    // the same object. The failure has to be remembered across the two calls for the log to hold a
    // single line.
    texts.LayOut("Scullery", o, false, layout);
    texts.LayOut("Scullery", o, true, layout);
    EXPECT_TRUE(layout.glyphs.empty());
    EXPECT_TRUE(layout.lines.empty());
    const std::vector<std::string> errors = Engine().LogLines().Errors();
    ASSERT_EQ(errors.size(), 1u) << "one line, not one a layout";
    EXPECT_NE(errors[0].find(options.fonts.regular.string()), std::string::npos) << errors[0];
}

// The fallback is whatever file the program hands over, and only that: without one, a code point the font
// lacks stays missing.
TEST_F(TextEngineTest, AGlyphTheFontLacksComesFromTheFallbackItWasHanded) {
    const engine::TextFonts fonts = testing_support::TestFonts();
    // This needs two different files, the game's typeface in front.
    if (fonts.regular == fonts.fallback) GTEST_SKIP() << "the game's typeface is not installed";
    TextLayoutOptions o;
    o.fontSize = 40.0f;
    const std::string text = "a\u2713b";  // a check mark: DejaVu Sans has one, the game's typeface not
    // The empty second path means no fallback, so the two engines differ in that alone and the
    // same text tells them apart: one missing glyph against none.
    TextEngine alone({fonts.regular, {}});
    TextEngine backed(fonts);
    TextLayout lacking, whole;
    alone.LayOut(text, o, false, lacking);
    backed.LayOut(text, o, false, whole);
    EXPECT_EQ(lacking.missingGlyphs, 1);
    EXPECT_EQ(whole.missingGlyphs, 0);
    ASSERT_EQ(whole.glyphs.size(), 3u);
    EXPECT_TRUE(whole.glyphs[1].fallback);
    EXPECT_FALSE(whole.glyphs[0].fallback);
}

TEST_F(TextEngineTest, BoldIsTheBoldSiblingFileElseTheRegularThickened) {
    TextEngine& texts = Engine().GetTextEngine();
    const engine::FontFace regular = texts.Face(false), bold = texts.Face(true);
    ASSERT_NE(regular.font, nullptr);
    ASSERT_NE(bold.font, nullptr);
    EXPECT_NE(bold.font, regular.font) << "DejaVuSans-Bold.ttf sits beside DejaVuSans.ttf";
    EXPECT_EQ(bold.embolden, 0.0f);

    // A font alone in its folder: bold pushes the regular outlines out, and widens every advance to match.
    const std::filesystem::path alone = m_dir.Path() / "Kitchen-Regular.ttf";
    // The folder holds no bold file beside this copy, so Face(true) has to give back the regular
    // font with an embolden above zero.
    WriteFile(alone, FontBytes());
    TextEngine lonely({alone, {}});
    const engine::FontFace thick = lonely.Face(true);
    EXPECT_EQ(thick.font, lonely.Face(false).font);
    EXPECT_GT(thick.embolden, 0.0f);
    TextLayoutOptions o;
    o.fontSize = 50.0f;
    TextLayout plain, heavy;
    lonely.LayOut("wash", o, false, plain);
    lonely.LayOut("wash", o, true, heavy);
    // Emboldening adds its amount on both sides of a glyph, in parts of the font size. "wash" has
    // four letters, so at size 50 an embolden of 0.02 would widen the line by 4 * 2 * 0.02 * 50 =
    // 8 units.
    EXPECT_NEAR(heavy.Size().x - plain.Size().x, 4 * 2 * thick.embolden * 50.0f, 1e-3f);
    std::vector<engine::TextQuad> plainQuads, heavyQuads;
    lonely.BuildQuads(plain, 1.0f, {}, plainQuads);
    lonely.BuildQuads(heavy, 1.0f, {}, heavyQuads);
    ASSERT_FALSE(heavyQuads.empty());
    // An edge is a threshold in the glyph's distance field, whose values fall from the inside
    // outwards, so a lower one takes in more around the outline.
    EXPECT_LT(heavyQuads[0].fillEdge, plainQuads[0].fillEdge) << "the fill reaches further out";
}

TEST_F(TextEngineTest, QuadsDrawEachGlyphOnceFromTheAtlasWithItsShadowUnderneath) {
    TextEngine& texts = Engine().GetTextEngine();
    TextLayoutOptions o;
    o.fontSize = 60.0f;
    TextLayout layout;
    texts.LayOut("Hi Hi", o, false, layout);
    engine::TextLook look;
    look.color = glm::vec4(1, 1, 0, 1);
    look.outlineWidth = 3.0f;
    look.outlineColor = glm::vec4(0, 0, 1, 1);
    look.shadowOffset = glm::vec2(4.0f, -4.0f);
    look.shadowColor = glm::vec4(0, 0, 0, 0.5f);
    std::vector<engine::TextQuad> quads;
    texts.BuildQuads(layout, 0.5f, look, quads);
    // "Hi Hi" has five characters, but the space has no ink and gets no quad: four glyphs and four
    // shadows make eight. Shadows fill 0 to 3 and glyphs 4 to 7 in the same order, which is why
    // the loop pairs i with i + 4.
    ASSERT_EQ(quads.size(), 8u) << "four inked glyphs, each with its shadow";
    for (size_t i = 0; i < 4; ++i) {
        const engine::TextQuad& shadow = quads[i];
        const engine::TextQuad& glyph = quads[i + 4];
        EXPECT_EQ(shadow.color, look.shadowColor) << "shadows first, under every glyph";
        EXPECT_EQ(glyph.color, look.color);
        EXPECT_EQ(glyph.outlineColor, look.outlineColor);
        EXPECT_LT(glyph.outlineEdge, glyph.fillEdge) << "the outline lies outside the fill";
        EXPECT_FLOAT_EQ(shadow.fillEdge, glyph.outlineEdge) << "the shadow is the outlined shape";
        // The offset comes back in full although BuildQuads was given 0.5, so that factor does not
        // scale where the quads lie.
        EXPECT_EQ(shadow.min - glyph.min, look.shadowOffset);
        EXPECT_GE(glyph.uvMin.x, 0.0f);
        EXPECT_LE(glyph.uvMax.y, 1.0f);
        EXPECT_LT(glyph.uvMin.x, glyph.uvMax.x);
    }
    // Quads 4 to 7 are H, i, H, i, so 4 and 6 are the two capitals.
    EXPECT_EQ(quads[4].uvMin, quads[6].uvMin) << "the second H is the first one's glyph";

    // The atlas rasterised each glyph once, and tells a backend which rows to upload, once.
    engine::GlyphAtlas& atlas = texts.Atlas();
    const size_t glyphs = atlas.GlyphCount();
    // Taking the rows also clears them. The range is half open, from x up to but not including y,
    // so equal values mean an empty one, as the second build below leaves it.
    const glm::ivec2 rows = atlas.TakeDirtyRows();
    EXPECT_LT(rows.x, rows.y);
    quads.clear();
    texts.BuildQuads(layout, 0.5f, look, quads);
    EXPECT_EQ(atlas.GlyphCount(), glyphs);
    EXPECT_EQ(atlas.TakeDirtyRows().x, atlas.TakeDirtyRows().y) << "nothing new to upload";
    // The outline's edge drops as its width grows. At zero or below it would take in the field's
    // outermost values and colour the quad right up to its borders, so it has to stop above zero.
    look.outlineWidth = 1000.0f;
    quads.clear();
    texts.BuildQuads(layout, 0.5f, look, quads);
    EXPECT_GT(quads.back().outlineEdge, 0.0f) << "an outline wider than the field is held inside it";
}

TEST_F(TextEngineTest, AFullAtlasGrowsNextFrameKeepingItsGlyphs) {
    std::string error;
    const std::unique_ptr<engine::Font> font =
        engine::Font::Load(testing_support::TestFonts().fallback, error);
    ASSERT_NE(font, nullptr) << error;
    engine::GlyphAtlas atlas(64);
    const engine::GlyphAtlas::Entry* first = atlas.Find(*font, font->GlyphIndex('W'), 32);
    ASSERT_NE(first, nullptr);
    // A copy of the position, because it is compared again after the atlas has grown.
    const glm::ivec2 firstPos = first->pos;
    int refused = 0;
    // Find gives nullptr for a glyph without ink as well as for a full atlas, so the range must
    // hold only characters that draw something; 'A' to 'z', with the six signs between the cases,
    // does. The loop ends at the first one refused, and as codes start at 65 a zero means that
    // none was.
    for (uint32_t cp = 'A'; cp <= 'z' && refused == 0; ++cp)
        if (!atlas.Find(*font, font->GlyphIndex(cp), 32)) refused = static_cast<int>(cp);
    ASSERT_NE(refused, 0) << "a 64-pixel-tall atlas holds two shelves of glyphs";
    EXPECT_EQ(atlas.Find(*font, font->GlyphIndex(static_cast<uint32_t>(refused)), 32), nullptr)
        << "no room until the next frame";

    const uint64_t generation = atlas.Generation();
    // Growing waits for this call because a quad's uv is a fraction of the atlas height: 0.5 is
    // row 32 of 64 but row 64 of 128, so quads already built in a frame would point at the wrong
    // rows. Positions in pixels stay valid, as the check on 'W' shows.
    atlas.BeginFrame();
    EXPECT_EQ(atlas.Height(), 128);
    EXPECT_NE(atlas.Generation(), generation) << "the backend uploads the taller image whole";
    EXPECT_EQ(atlas.Find(*font, font->GlyphIndex('W'), 32)->pos, firstPos);
    EXPECT_NE(atlas.Find(*font, font->GlyphIndex(static_cast<uint32_t>(refused)), 32), nullptr);
    EXPECT_EQ(atlas.Find(*font, font->GlyphIndex(' '), 32), nullptr) << "a space has no ink";
}

// Gathered glyphs are rasterised on several threads at once; the atlas must end exactly as a Find of each in
// turn would leave it, a full one included (64 pixels tall: it fills before the alphabet is in).
TEST_F(TextEngineTest, GatheredGlyphsLandWhereFindingThemOneByOneWouldPutThem) {
    std::string error;
    const std::unique_ptr<engine::Font> font =
        engine::Font::Load(testing_support::TestFonts().fallback, error);
    ASSERT_NE(font, nullptr) << error;
    // The tall atlas has room for the whole list, the short one runs full part of the way through.
    for (const int height : {1024, 64}) {
        engine::GlyphAtlas oneByOne(height), gathered(height);
        std::vector<int> glyphs;
        // The text repeats letters and has spaces, and the alphabet after it brings many letters
        // again, so gathering has to cope with duplicates and with glyphs that have no ink.
        for (const char c : std::string("Gold 1250 Level 3 Wash the plates, then Disinfect! Gold"))
            glyphs.push_back(font->GlyphIndex(static_cast<uint32_t>(c)));
        for (uint32_t cp = 'A'; cp <= 'z'; ++cp)
            glyphs.push_back(font->GlyphIndex(cp));
        // While gathering is on, Find only notes what is asked for and returns nullptr. It has to
        // be switched off before AddGathered places the glyphs, and before the Finds further down
        // that expect entries.
        gathered.Gather(true);
        for (const int g : glyphs) {
            oneByOne.Find(*font, g, 32);
            EXPECT_EQ(gathered.Find(*font, g, 32), nullptr) << "gathering, nothing is drawn";
        }
        gathered.Gather(false);
        ASSERT_TRUE(gathered.AddGathered());
        EXPECT_FALSE(gathered.AddGathered()) << "each gathered glyph is added once";
        EXPECT_EQ(oneByOne.Full(), height == 64);
        EXPECT_EQ(gathered.Full(), oneByOne.Full()) << height;
        EXPECT_EQ(gathered.GlyphCount(), oneByOne.GlyphCount()) << height;
        // Equal pixels rule out an order that depends on which thread finished first, since a
        // glyph placed elsewhere would change the image.
        EXPECT_EQ(gathered.Pixels(), oneByOne.Pixels()) << height;
        for (const int g : glyphs) {
            const engine::GlyphAtlas::Entry* a = oneByOne.Find(*font, g, 32);
            const engine::GlyphAtlas::Entry* b = gathered.Find(*font, g, 32);
            // Both may be nullptr, for a space or for a glyph the short atlas refused, but then it
            // has to be the same glyphs in both. No BeginFrame comes in between, so neither atlas
            // has grown.
            ASSERT_EQ(a == nullptr, b == nullptr) << "glyph " << g << " at height " << height;
            if (a) {
                EXPECT_EQ(a->pos, b->pos) << "glyph " << g;
            }
        }
    }
}

TEST_F(TextEngineTest, TheTextComponentLaysOutInItsRectangleAgainWhenSomethingChanges) {
    engine::GameObject* root = World().CreateObject("UIRoot");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::RectTransform>();
    engine::GameObject* node = root->AddChild("Label");
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->Place({0.5f, 0.5f}, {400.0f, 300.0f});
    auto* text = node->AddComponent<engine::Text>();
    text->fontSize = 40;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->text = "Tap a basket of dirty dishes";
    Frames(1);

    const TextLayout& wide = text->Layout();
    ASSERT_EQ(wide.lines.size(), 2u);
    // Coordinates start at the rectangle's edge, so equal margins make the two ends add up to its
    // width: a block 360 wide would run from 20 to 380.
    EXPECT_NEAR(wide.min.x + wide.max.x, 400.0f, 1e-2f) << "centred in the rectangle";
    EXPECT_TRUE(text->FitsRect());
    // The fields are changed directly and no frame runs in between, so Layout() itself has to
    // notice that its last result is out of date.
    rect->sizeDelta.x = 250.0f;
    EXPECT_EQ(text->Layout().lines.size(), 3u) << "a narrower rectangle wraps again";
    text->text = "Tap";
    EXPECT_EQ(text->Layout().lines.size(), 1u) << "a new text lays out again";

    // Without wrapping the sentence is a single line, too wide for 250 units at size 40. Best fit
    // then has to shrink it, as the size below 40 confirms.
    text->text = "Disinfect every dish in the sterilizer";
    text->wrap = false;
    EXPECT_FALSE(text->FitsRect());
    text->resizeTextForBestFit = true;
    EXPECT_TRUE(text->FitsRect());
    EXPECT_LT(text->Layout().fontSize, 40.0f);

    // The headless backend lays out what the window would draw, as its frame's drawing step.
    auto* other = root->AddChild("Other")->AddComponent<engine::Text>();
    other->GetGameObject()->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {300.0f, 100.0f});
    other->text = "Level up!";
    engine::HeadlessBackend headless;
    Engine().RunFrame(1.0f / 60.0f, {}, [&] { headless.Render(Engine()); });
    // Nine characters with the space: a layout keeps a glyph for a space, while BuildQuads makes
    // no quad for it.
    EXPECT_EQ(other->Layout().glyphs.size(), 9u);
}

}  // namespace
