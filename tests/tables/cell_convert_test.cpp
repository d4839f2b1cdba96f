/*
 * Pins how cell text turns into numbers. The single-cell parsers give an empty optional for text
 * they refuse, while the compound helpers split on '|' and put 0 where an element is empty or not
 * a number.
 */
#include <gtest/gtest.h>

#include "tables/cell_convert.h"
#include "tables/table_util.h"

namespace {

TEST(CellConvert, Int32AcceptsIntegersAndWholeNumbers) {
    // Whole values may be written with a fraction or an exponent, and a tiny excess is tolerated:
    // 3.0000001 gives 3, 3.00001 is refused. 2147483647 is the last value in range.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"7", 7},
        {" -12 ", -12},
        {"+5", 5},
        {"3.0", 3},
        {"1e3", 1000},
        {"-2.0", -2},
        {"2147483647", 2147483647},
        {"3.5", {}},
        {"abc", {}},
        {"", {}},
        {"1 2", {}},
        {"+-1", {}},
        {"0x10", {}},
        {"2147483648", {}},
        {"1e10", {}},
        {"nan", {}},
        {"3.0000001", 3},
        {"3.00001", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseInt32Cell(text), expected) << '"' << text << '"';
}

TEST(CellConvert, FloatsAndBytes) {
    EXPECT_EQ(ParseSingleCell(" 1.5 "), 1.5f);
    EXPECT_EQ(ParseSingleCell("-2e-1"), -0.2f);
    EXPECT_EQ(ParseSingleCell("+.5"), 0.5f);
    EXPECT_EQ(ParseSingleCell("1,5"), std::nullopt);
    EXPECT_EQ(ParseSingleCell("inf"), std::nullopt);
    EXPECT_EQ(ParseDoubleCell("0.1"), 0.1);
    EXPECT_EQ(ParseByteCell("255"), 255);
    EXPECT_EQ(ParseByteCell("256"), std::nullopt);
    EXPECT_EQ(ParseByteCell("-1"), std::nullopt);
}

TEST(TableUtil, CompoundCells) {
    // An empty element keeps its place, so later ones do not shift; an empty cell gives an empty
    // list, not a single 0.
    EXPECT_EQ(TableUtil::IntArray("1||3"), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(TableUtil::IntArray(""), std::vector<int>{});
    EXPECT_EQ(TableUtil::IntArray("x|-4"), (std::vector<int>{0, -4}));
    EXPECT_EQ(TableUtil::FloatArray("50|30|20"), (std::vector<float>{50, 30, 20}));
    EXPECT_EQ(TableUtil::FloatArray("1.5||a"), (std::vector<float>{1.5f, 0, 0}));
    EXPECT_EQ(TableUtil::StringArray("a||b"), (std::vector<std::string>{"a", "", "b"}));
    // The first three parts fill x, y and z; a fourth is ignored and absent ones are 0.
    EXPECT_EQ(TableUtil::StringToVector3("1|2|3|4"), glm::vec3(1, 2, 3));
    EXPECT_EQ(TableUtil::StringToVector3(""), glm::vec3(0));
    EXPECT_EQ(TableUtil::StringToVector3("5|-1"), glm::vec3(5, -1, 0));
}

}  // namespace
