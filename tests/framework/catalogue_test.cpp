/*
 * Checks how text becomes a name-to-path table. The reader cuts text into numbered lines and hands
 * them to a callback until one returns an error; the catalogue stores name=path entries and
 * remembers their lines, and its errors give file, line and column.
 */
#include <gtest/gtest.h>

#include "framework/catalogue.h"
#include "framework/config_reader.h"

namespace {

TEST(ConfigReader, LinesEndAtLfCrOrCrLf) {
    std::vector<std::pair<std::string, int>> lines;
    auto collect = [&](std::string_view line, int n) {
        lines.emplace_back(std::string(line), n);
        return LoadStatus::Ok();
    };
    // Five breaks give five lines: CR LF counts once, the blank line keeps its number 4, and the
    // last LF opens no sixth line.
    ASSERT_TRUE(ConfigReader::Reader("a\r\nb\rc\n\nd\n", collect).IsOk());
    EXPECT_EQ(lines,
              (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}, {"c", 3}, {"", 4}, {"d", 5}}));

    lines.clear();
    LoadStatus stop = ConfigReader::Reader("x\ny\nz", [&](std::string_view line, int n) {
        lines.emplace_back(std::string(line), n);
        return line == "y" ? LoadStatus::Error("stop") : LoadStatus::Ok();
    });
    EXPECT_EQ(stop.Message(), "stop");
    EXPECT_EQ(lines.size(), 2u) << "the first failure ends the reading";
}

TEST(Catalogue, EntriesAreSplitAtTheFirstTwoEquals) {
    Catalogue c;
    // A second '=' ends the path, so B yields x. Spaces stay part of the name, and D is stored
    // with an empty path, not refused.
    ASSERT_TRUE(c.Build("A=Tables/A\nB=x=ignored\n C=spaced\nD=\n", "ConfigMap.txt").IsOk());
    EXPECT_EQ(*c.Find("A"), "Tables/A");
    EXPECT_EQ(*c.Find("B"), "x");
    EXPECT_EQ(c.Find("C"), nullptr);
    EXPECT_EQ(*c.Find(" C"), "spaced");
    EXPECT_EQ(*c.Find("D"), "");
    EXPECT_EQ(c.Entries().size(), 4u) << "a final line break adds no entry";
    EXPECT_EQ(c.LineOf("B"), 2);
}

TEST(Catalogue, BadLinesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"A=a\nnoequals\n", "ConfigMap.txt:2:1: no '=' in \"noequals\"; every line must be name=path"},
        {"A=a\n\nB=b\n", "ConfigMap.txt:2:1: empty line; every line must be name=path"},
        {"A=a\r\nB=b\r\nA=c\r\n", "ConfigMap.txt:3:1: the name \"A\" is already defined on line 1"},
    };
    for (const auto& [text, message] : cases) {
        Catalogue c;
        EXPECT_EQ(c.Build(text, "ConfigMap.txt").Message(), message);
    }
}

}  // namespace
