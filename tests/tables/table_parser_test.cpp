/*
 * Feeds table text straight to the parser, with no engine or store around it, and looks at the
 * rows, the row sources and the cell errors that come back. A table is a caption line, a line of
 * column names and then value lines, with blank lines skipped. Places are given twice, once
 * counted without blank lines and once as the file's own line and character.
 */
#include <gtest/gtest.h>

#include "tables/table_parser.h"
#include "tables/table_row.h"

namespace {

using table_test::Row;

ParsedTable<Row> Parse(std::string_view text) {
    return TableParser::ParseText<Row>(text, true);
}

TEST(TableParser, LineEndsAndBlankLinesDoNotChangeTheRows) {
    auto lf = Parse("cap\nA,B,C\n1,2.5,x\n2,3,y\n");
    auto crlf = Parse("cap\r\n\r\nA,B,C\r\n1,2.5,x\r\n\r\n\r\n2,3,y");
    auto cr = Parse("cap\rA,B,C\r1,2.5,x\r2,3,y\r");
    for (const auto* t : {&lf, &crlf, &cr}) {
        ASSERT_EQ(t->rows.size(), 2u);
        EXPECT_EQ(t->rows[1].A, 2);
        EXPECT_FLOAT_EQ(t->rows[0].B, 2.5f);
        EXPECT_EQ(t->rows[1].C, "y");
    }
    // Lines in messages are the file's own lines, blank ones counted.
    EXPECT_EQ(crlf.sources[1].fileLine, 7);
}

TEST(TableParser, TooFewLinesGiveNoRows) {
    // At least three lines that are not blank are needed. The next text has four lines, but two
    // are blank, so it is short as well.
    EXPECT_TRUE(Parse("cap\nA,B,C\n").tooFewLines);
    EXPECT_TRUE(Parse("cap\n\n\nA,B,C").tooFewLines);
    EXPECT_FALSE(Parse("cap\nA,B,C\n,,").tooFewLines);
    EXPECT_EQ(Parse("cap\nA,B,C\n,,").rows.size(), 1u);  // a row of empty cells is still a row
}

TEST(TableParser, ColumnsBindByNameAndMissingCellsKeepInitialValues) {
    struct Case {
        const char* text;
        int a;
        float b;
        const char* c;
    };
    // Empty names are removed before columns are numbered, but empty value cells keep their place.
    // So A,,C with 5,zz puts zz in C, while A,B,C with 5,,7 leaves B alone. Numbers may have
    // spaces around them, and an integer may be written 3.0 or 1e3.
    const Case cases[] = {
        {"cap\nA,,C\n5,zz\n", 5, 0.0f, "zz"},     // A,,C: C is the second cell
        {"cap\n,A,B,C,\n5,,7\n", 5, 0.0f, "7"},   // leading and trailing commas drop out
        {"cap\nA,B,C\n5,,7\n", 5, 0.0f, "7"},     // empty cell keeps B
        {"cap\nA,B,C\n5\n", 5, 0.0f, ""},         // short row keeps B and C
        {"cap\nA,B,C\n5,6,7,8\n", 5, 6.0f, "7"},  // surplus cell ignored
        {"cap\nA,X,C\n5,abc,7\n", 5, 0.0f, "7"},  // unknown column ignored with its cells
        {"cap\nA,B,C\n3.0, 1e1 ,x\n", 3, 10.0f, "x"},
        {"cap\nA,B,C\n 1e3 ,-2.5e-1,x\n", 1000, -0.25f, "x"},
    };
    for (const Case& c : cases) {
        auto t = Parse(c.text);
        ASSERT_TRUE(t.errors.empty()) << c.text;
        ASSERT_EQ(t.rows.size(), 1u) << c.text;
        EXPECT_EQ(t.rows[0].A, c.a) << c.text;
        EXPECT_FLOAT_EQ(t.rows[0].B, c.b) << c.text;
        EXPECT_EQ(t.rows[0].C, c.c) << c.text;
    }
}

TEST(TableParser, StringCellsUnquote) {
    // In these cases a doubled quote becomes one quote and a single one disappears. A cell of just
    // two quotes is therefore one quote character, not an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"\"abc\"", "abc"}, {"\"\"", "\""},       {"x\"\"y", "x\"y"},
        {"\"a\"", "a"},     {"\"\"\"\"", "\"\""}, {"plain", "plain"},
    };
    for (const auto& [cell, expected] : cases) {
        auto t = Parse(std::string("cap\nC\n") + cell + "\n");
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.rows[0].C, expected) << cell;
    }
}

TEST(TableParser, CellsThatCannotBeConvertedNameTheirPlace) {
    struct Case {
        const char* text;
        int row, cellNumber, fileLine, fileColumn;
        const char* field;
        const char* want;
        const char* get;
    };
    const Case cases[] = {
        {"cap\nA,B,C\n3.5,1,x\n", 3, 1, 3, 1, "A", "Int32", "3.5"},
        {"cap\nA,B,C\n1,2,x\n\n7,abc,y\n", 4, 2, 5, 3, "B", "Single", "abc"},
        {"cap\r\nA,B,C\r\n1,2,x\r\n\r\nabc,2,y\r\n", 4, 1, 5, 1, "A", "Int32", "abc"},
        {"cap\nA,B,C\n99999999999,2,x\n", 3, 1, 3, 1, "A", "Int32", "99999999999"},
        {"cap\nA,B,C\n1,inf,x\n", 3, 2, 3, 3, "B", "Single", "inf"},
    };
    for (const Case& c : cases) {
        auto t = Parse(c.text);
        ASSERT_EQ(t.errors.size(), 1u) << c.text;
        // One bad cell empties the whole result: the second case also loses its good row 1,2,x.
        EXPECT_TRUE(t.rows.empty()) << "no partial table";
        const TableCellError& e = t.errors[0];
        EXPECT_EQ(e.row, c.row) << c.text;
        EXPECT_EQ(e.cellNumber, c.cellNumber) << c.text;
        EXPECT_EQ(e.fileLine, c.fileLine) << c.text;
        EXPECT_EQ(e.fileColumn, c.fileColumn) << c.text;
        EXPECT_EQ(e.field, c.field);
        EXPECT_EQ(e.want, c.want);
        EXPECT_EQ(e.get, c.get);
    }
}

}  // namespace
