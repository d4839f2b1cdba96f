#pragma once
// The layout of a table text: non-empty lines with their line numbers in the file, and cells with their
// columns, so that every message can point at the cell it is about.
#include <string>
#include <string_view>
#include <vector>

struct TableLine {
    std::string_view text;
    int fileLine = 0;  // 1-based line in the file (CR LF, LF and CR each end one line)
};

// The text cut at every LF and CR; empty lines dropped.
std::vector<TableLine> SplitTableLines(std::string_view text);
// The names of the second line; empty names are dropped before the columns are numbered.
std::vector<std::string_view> SplitNameLine(std::string_view line);

struct TableCell {
    std::string_view text;
    int column = 0;  // 1-based byte column in its line
};
// A row line cut at every comma, empty cells kept.
std::vector<TableCell> SplitRowLine(std::string_view line);

// Where a row came from.
struct TableRowSource {
    int fileLine = 0;
    std::vector<TableCell> cells;
    int endColumn = 1;  // just past the last character: where a missing cell is reported
    // The 1-based column of cell k, or endColumn when the row has no such cell.
    int ColumnOfCell(int k) const {
        return k >= 0 && k < static_cast<int>(cells.size()) ? cells[k].column : endColumn;
    }
};

// A cell that could not be converted.
struct TableCellError {
    int row = 0;         // the line's number among the non-empty lines (the first row line is 3)
    int cellNumber = 0;  // k + 1
    int fileLine = 0;
    int fileColumn = 0;
    std::string field;
    std::string want;  // the field's type name
    std::string get;   // the cell as read
    // cannot convert "abc" to Int32
    std::string Failure() const { return "cannot convert \"" + get + "\" to " + want; }
};
