// The text engine's layout on the game's own font: UTF-8, measuring, wrapping at a width, placing in a
// box, shrinking to fit, and code points the font has no glyph for.
#include "platform/text_layout.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text_engine.h"
#include "platform/text_font.h"
#include "platform/text_utf8.h"
#include "support/engine_fixture.h"

namespace {

using engine::LayOutText;
using engine::TextLayout;
using engine::TextLayoutOptions;

// Loads the font once for the whole suite, since the tests only read it, and gives them short ways
// to lay out a text and look at its lines.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // release() passes ownership to the static pointer, and TearDownTestSuite deletes it. A
        // failed load leaves it null and stops here with the loader's message.
        s_font = engine::Font::Load(testing_support::TestFonts().fallback, error).release();
        ASSERT_NE(s_font, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete s_font;
        s_font = nullptr;
    }
    static engine::FontFace Face() { return {s_font, 0.0f}; }
    static TextLayout Lay(const std::string& text, TextLayoutOptions options) {
        TextLayout out;
        LayOutText(Face(), text, options, out);
        return out;
    }
    // The width of a text on one line.
    static float Width(const std::string& text, float size = 40.0f) {
        TextLayoutOptions o;
        o.fontSize = size;
        return Lay(text, o).Size().x;
    }
    // Turns each line back into text from its glyphs, begin included and end not. Spaces dropped
    // at a break belong to no line's range, so they do not show up in the result.
    static std::vector<std::u32string> Lines(const TextLayout& layout) {
        std::vector<std::u32string> lines;
        for (const engine::TextLine& line : layout.lines) {
            std::u32string s;
            for (int k = line.begin; k < line.end; ++k)
                s += static_cast<char32_t>(layout.glyphs[static_cast<size_t>(k)].codepoint);
            lines.push_back(s);
        }
        return lines;
    }
    static inline engine::Font* s_font = nullptr;
};

TEST(Utf8, DecodesMultiByteAndReplacesMalformedSequencesOnly) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string expected;
    };
    // A broken sequence becomes one U+FFFD, not one for each byte. In E2 82 'z' the lead byte asks
    // for two more, gets one and meets the 'z': the mark stands for the two bytes read, and the
    // 'z' is decoded on its own. Overlong forms, surrogates and values past the last code point
    // are taken whole in the same way.
    const Case cases[] = {
        {"one to four bytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
        {"a lone lead byte at the end", "a\xC3", U"a\uFFFD"},
        {"a stray continuation byte", "\x80z", U"\uFFFDz"},
        {"a cut-short sequence keeps the next character", "\xE2\x82z", U"\uFFFDz"},
        {"an overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"a byte no sequence starts with", "\xFFz", U"\uFFFDz"},
    };
    for (const Case& c : cases) {
        std::u32string decoded;
        // DecodeUtf8 moves i past what it has read. The loop has no step of its own, so each call
        // must take at least one byte, a malformed one included.
        for (size_t i = 0; i < c.bytes.size();)
            decoded += static_cast<char32_t>(engine::DecodeUtf8(c.bytes, i));
        EXPECT_EQ(decoded, c.expected) << c.what;
    }
}

TEST_F(TextLayoutTest, MeasuresWithTheFontsMetricsAtAnySize) {
    const engine::FontMetrics& m = s_font->Metrics();
    TextLayoutOptions o;
    o.fontSize = 20.0f;
    const TextLayout small = Lay("Scullery 987.6K", o);
    o.fontSize = 40.0f;
    const TextLayout large = Lay("Scullery 987.6K", o);
    // Unhinted metrics: a layout at twice the size is the same layout scaled, so canvas units can be laid
    // out once for every screen.
    EXPECT_NEAR(large.Size().x, 2.0f * small.Size().x, 1e-3f);
    // The line gap does not count in a single line's height; it only comes in between lines.
    EXPECT_NEAR(large.Size().y, (m.ascent + m.descent) * 40.0f, 1e-3f);
    EXPECT_LT(Width("AV"), Width("A") + Width("V")) << "kerning pulls the pair together";
    EXPECT_GT(Width("MMMM"), Width("iiii"));

    o.lineSpacing = 1.5f;
    const TextLayout three = Lay("one\ntwo\nthree", o);
    ASSERT_EQ(three.lines.size(), 3u);
    // The spacing multiplies the whole line height, gap included: at size 40 and 1.5 it is 60
    // times the sum of the three metrics.
    EXPECT_NEAR(three.lineHeight, (m.ascent + m.descent + m.lineGap) * 40.0f * 1.5f, 1e-3f);
    // Three lines have two steps between baselines, plus the ascent above the first and the
    // descent below the last, so the spacing adds nothing outside the block.
    EXPECT_NEAR(three.Size().y, three.ascent + three.descent + 2.0f * three.lineHeight, 1e-3f);
    // The first baseline minus the second is positive: y grows upwards.
    EXPECT_NEAR(three.lines[0].baseline - three.lines[1].baseline, three.lineHeight, 1e-3f);
    EXPECT_TRUE(Lay("", o).lines.empty());
}

TEST_F(TextLayoutTest, WrapsAtTheWidth) {
    struct Case {
        const char* what;
        std::string text;
        std::string widthOf;  // the box is as wide as this text on one line
        std::vector<std::u32string> lines;
        int wordBreaks;
    };
    // wordBreaks counts only the breaks inside a word. In "a aaaaaaaa" the long word first moves
    // to a line of its own, at no cost, and is then split after four letters, which counts as one.
    // A newline at the end leaves an empty last line.
    const Case cases[] = {
        {"at the last space that fits, which goes", "aaa bbb ccc", "aaa bbb", {U"aaa bbb", U"ccc"}, 0},
        {"spaces at a break count for nothing", "aaa bbb    ccc", "aaa bbb", {U"aaa bbb", U"ccc"}, 0},
        {"a word longer than the width inside it", "aaaaaaaa", "aaaa", {U"aaaa", U"aaaa"}, 1},
        {"the next word after a long one", "a aaaaaaaa", "aaaa", {U"a", U"aaaa", U"aaaa"}, 1},
        {"at every newline", "aaa\nbbb\n", "aaa bbb ccc", {U"aaa", U"bbb", U""}, 0},
        {"between ideographs",
         "\u6d17\u7897\u6d17\u7897\u6d17",
         "\u6d17\u7897",
         {U"\u6d17\u7897", U"\u6d17\u7897", U"\u6d17"},
         0},
    };
    for (const Case& c : cases) {
        TextLayoutOptions o;
        o.fontSize = 40.0f;
        o.wrap = true;
        // The small extra width keeps rounding from pushing out a text that fits exactly, and the
        // height is large enough to play no part.
        o.box = {Width(c.widthOf) + 0.01f, 1000.0f};
        const TextLayout layout = Lay(c.text, o);
        EXPECT_EQ(Lines(layout), c.lines) << c.what;
        EXPECT_EQ(layout.wordBreaks, c.wordBreaks) << c.what;
        // Spaces at a break must stay out of the width too: the four after "bbb" would otherwise
        // take that line past the box.
        for (const engine::TextLine& line : layout.lines)
            EXPECT_LE(line.width, o.box.x) << c.what;
    }
    TextLayoutOptions noBox;
    noBox.fontSize = 40.0f;
    noBox.wrap = true;
    EXPECT_EQ(Lay("aaa bbb ccc", noBox).lines.size(), 1u) << "without a width nothing wraps";
}

TEST_F(TextLayoutTest, PlacesTheBlockInTheBoxByItsAnchorAndCutsBelowIt) {
    struct Case {
        glm::vec2 anchor;
        glm::vec2 expectMin, expectMax;  // -1: not checked on that side
    };
    const glm::vec2 box(300.0f, 200.0f);
    TextLayoutOptions o;
    o.fontSize = 30.0f;
    o.box = box;
    const glm::vec2 size = Lay("Level up!", o).Size();
    // The anchor shares out the free space, so the lower corner is (box - size) * anchor. For a
    // block 36 tall in the box of 200, an anchor of 1 puts the bottom at 164, 0.5 at 82 and 0 at
    // 0.
    const Case cases[] = {
        {{0.0f, 1.0f}, {0.0f, box.y - size.y}, {size.x, box.y}},
        {{0.5f, 0.5f}, (box - size) * 0.5f, (box + size) * 0.5f},
        {{1.0f, 0.0f}, {box.x - size.x, 0.0f}, {box.x, size.y}},
    };
    for (const Case& c : cases) {
        o.anchor = c.anchor;
        const TextLayout layout = Lay("Level up!", o);
        EXPECT_NEAR(layout.min.x, c.expectMin.x, 1e-3f) << c.anchor.x << "," << c.anchor.y;
        EXPECT_NEAR(layout.min.y, c.expectMin.y, 1e-3f) << c.anchor.x << "," << c.anchor.y;
        EXPECT_NEAR(layout.max.x, c.expectMax.x, 1e-3f) << c.anchor.x << "," << c.anchor.y;
        EXPECT_NEAR(layout.max.y, c.expectMax.y, 1e-3f) << c.anchor.x << "," << c.anchor.y;
        EXPECT_NEAR(layout.glyphs.front().pen.x, layout.min.x, 1e-3f) << "pens are in the box's coordinates";
    }

    // Five lines from the top of a box two and a half lines tall: the two that fit stay where they were.
    o.anchor = {0.0f, 1.0f};
    // Two lines need one step between baselines plus an ascent and a descent, which is at most two
    // line heights. A third adds another whole step and goes past two and a half.
    o.box = {300.0f, Lay("a", o).lineHeight * 2.5f};
    const TextLayout all = Lay("1\n2\n3\n4\n5", o);
    o.clipBelow = true;
    const TextLayout cut = Lay("1\n2\n3\n4\n5", o);
    ASSERT_EQ(cut.lines.size(), 2u);
    EXPECT_EQ(cut.droppedLines, 3);
    // One digit for each line that was kept: newlines give no glyphs, and those of the dropped
    // lines are gone from the layout as well.
    EXPECT_EQ(cut.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(cut.lines[1].baseline, all.lines[1].baseline);
    EXPECT_TRUE(cut.FitsIn(o.box) == false) << "a cut text does not fit";
    o.box.y = 1.0f;
    EXPECT_EQ(Lay("1\n2", o).lines.size(), 1u) << "the first line always shows";
}

TEST_F(TextLayoutTest, ShrinksToTheLargestSizeThatFitsNeverPastTheBox) {
    struct Case {
        const char* what;
        std::string text;
        glm::vec2 box;
        bool wrap;
        float size;
        bool shrinks;
    };
    const Case cases[] = {
        {"fits as it is", "987.6K", {240.0f, 100.0f}, false, 60.0f, false},
        {"one line too wide", "1999.9K", {240.0f, 100.0f}, false, 60.0f, true},
        {"too many wrapped lines",
         "Press a sterilizer port - or slide your finger over several - to disinfect the dishes.",
         {720.0f, 250.0f},
         true,
         80.0f,
         true},
        {"a word too long for the width is never broken to fit",
         "Disinfection",
         {150.0f, 300.0f},
         true,
         60.0f,
         true},
        {"a tall box and a narrow one", "OK", {40.0f, 400.0f}, false, 96.0f, true},
    };
    for (const Case& c : cases) {
        TextLayoutOptions o;
        o.fontSize = c.size;
        o.box = c.box;
        o.wrap = c.wrap;
        o.anchor = {0.5f, 0.5f};
        // With clipping on, a text that is too tall loses lines and its remaining block would fit
        // at nearly any size. The search therefore has to treat dropped lines as not fitting, or
        // it would stop too early.
        o.clipBelow = true;
        TextLayout fitted;
        engine::LayOutTextToFit(Face(), c.text, o, 10.0f, fitted);
        EXPECT_TRUE(fitted.FitsIn(c.box)) << c.what << ": " << fitted.Size().x << " by " << fitted.Size().y;
        EXPECT_GE(fitted.min.x, 0.0f) << c.what;
        EXPECT_LE(fitted.max.y, c.box.y + 1e-3f) << c.what;
        EXPECT_EQ(fitted.fontSize < c.size, c.shrinks) << c.what << " at " << fitted.fontSize;
        // Shows that the size is the largest and not merely one that fits. For "Disinfection" one
        // size more splits the word into two lines that the tall box has ample room for, so FitsIn
        // has to refuse a broken word as well.
        if (fitted.fontSize < c.size) {
            o.fontSize = fitted.fontSize + 1.0f;
            EXPECT_FALSE(Lay(c.text, o).FitsIn(c.box)) << c.what << ": one size larger would have fitted";
        }
    }
    // Nothing fits a box this small: the smallest size, which then overflows as it must.
    TextLayoutOptions o;
    o.fontSize = 40.0f;
    o.box = {2.0f, 2.0f};
    TextLayout tiny;
    // The search starts from 40 and ends at the minimum of 12, even though the text is still
    // larger than the box there.
    engine::LayOutTextToFit(Face(), "Settings", o, 12.0f, tiny);
    EXPECT_FLOAT_EQ(tiny.fontSize, 12.0f);
    EXPECT_FALSE(tiny.FitsIn(o.box));
}

TEST_F(TextLayoutTest, AMissingGlyphTakesTheFontsBoxAndTheLineGoesOn) {
    // The font has Latin and the euro sign, not Chinese (the log's language): the ideograph gets the font's
    // missing-glyph box and an advance, and the text after it is still laid out.
    TextLayoutOptions o;
    o.fontSize = 40.0f;
    const TextLayout layout = Lay("a\u6d17\u20ac", o);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.missingGlyphs, 1);
    EXPECT_NE(layout.glyphs[0].glyph, 0);
    // Glyph 0 is the font's own missing-glyph shape by the rule of the format, so a nonzero index
    // means that a real glyph was found.
    EXPECT_EQ(layout.glyphs[1].glyph, 0);
    EXPECT_NE(layout.glyphs[2].glyph, 0) << "the euro sign is in the font";
    EXPECT_GT(layout.glyphs[1].advance, 0.0f);
    EXPECT_GT(layout.glyphs[2].pen.x, layout.glyphs[1].pen.x);
    EXPECT_EQ(Lay("a\xE2\x82", o).missingGlyphs, 0) << "U+FFFD is in the font: a bad byte shows as it";

    engine::TextEngine texts({testing_support::TestFonts().fallback, {}});
    TextLayout drawn;
    // This engine has no fallback, so the ideograph stays missing here too. Its box has ink,
    // unlike a space, and the default look adds no shadows, which makes three quads for three
    // characters.
    texts.LayOut("a\u6d17b", o, false, drawn);
    std::vector<engine::TextQuad> quads;
    texts.BuildQuads(drawn, 1.0f, engine::TextLook{}, quads);
    EXPECT_EQ(quads.size(), 3u) << "the box is drawn";
}

}  // namespace
