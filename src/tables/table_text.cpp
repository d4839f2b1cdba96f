/*
 * Cuts a table text into lines and cells as views, so the text must outlive the results.
 */
#include "tables/table_text.h"

std::vector<TableLine> SplitTableLines(std::string_view text) {
    std::vector<TableLine> lines;
    int fileLine = 1;
    size_t start = 0;
    // Running to i == size also emits a last line that has no line break.
    for (size_t i = 0; i <= text.size(); ++i) {
        bool end = i == text.size();
        if (!end && text[i] != '\n' && text[i] != '\r') continue;
        if (i > start) lines.push_back({text.substr(start, i - start), fileLine});
        if (!end && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        ++fileLine;
        start = i + 1;
    }
    return lines;
}

std::vector<std::string_view> SplitNameLine(std::string_view line) {
    std::vector<std::string_view> names;
    for (const TableCell& cell : SplitRowLine(line))
        if (!cell.text.empty()) names.push_back(cell.text);
    return names;
}

std::vector<TableCell> SplitRowLine(std::string_view line) {
    std::vector<TableCell> cells;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != ',') continue;
        // Empty cells are kept so later ones hold their index: "a,,b" gives columns 1, 3 and 4.
        cells.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
        start = i + 1;
    }
    return cells;
}
