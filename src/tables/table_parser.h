#pragma once
// Reads a table text (caption line, field-name line, one row per line, comma-separated) into row records.
// Columns bind to the row class's fields by the names of the second line (TableField, table_field.h).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/load_status.h"
#include "platform/log.h"
#include "tables/table_field.h"
#include "tables/table_text.h"

template <class T>
struct ParsedTable {
    bool tooFewLines = false;                 // two non-empty lines or fewer
    std::vector<T> rows;                      // one per line from the third on; empty when errors is not
    std::vector<TableCellError> errors;       // every cell that could not be converted, in file order
    std::vector<std::string> columnNames;     // the second line's names, column k at k
    std::vector<std::string> missingColumns;  // fields of T that no column names, in declaration order
    int nameLine = 0;                         // the file line of the names (0 with too few lines)
    std::vector<TableRowSource> sources;      // parallel to rows when asked for; views into the parsed text

    // The column number of a field name, or -1 when no column names it.
    int ColumnOf(std::string_view field) const {
        for (size_t k = 0; k < columnNames.size(); ++k)
            if (columnNames[k] == field) return static_cast<int>(k);
        return -1;
    }
};

// What a table store gets: the rows, or absent (text missing or too short, already logged), or a failure
// whose text names the file, line and column of the bad cell.
template <class T>
struct TableParseResult {
    std::optional<std::vector<T>> rows;
    LoadStatus status = LoadStatus::Ok();
    std::vector<std::string> missingColumns;  // already logged, one warning line each
};

// What ParseValue yields: the rows after the given ones, with room for more (absent entries), or absent
// (an empty or too short text, logged), or a failure naming the line and column of the bad cell.
template <class T>
struct TableValueResult {
    std::optional<std::vector<std::optional<T>>> rows;
    LoadStatus status = LoadStatus::Ok();
};

// A tab-separated table read as text: grid[r][c], r from 0 for the second line; absent cells are those a
// line does not have, and the whole last row.
using TableGrid = std::vector<std::vector<std::optional<std::string>>>;
struct TableGridResult {
    std::optional<TableGrid> grid;
    LoadStatus status = LoadStatus::Ok();
};

class TableParser {
public:
    // Binds the names of the second line to the fields of T: (column, field) in column order; names
    // without a field get no entry.
    template <class T>
    static std::vector<std::pair<int, const TableField<T>*>> GetPropertyInfos(std::string_view memberLine) {
        std::vector<std::pair<int, const TableField<T>*>> binding;
        std::vector<std::string_view> names = SplitNameLine(memberLine);
        const auto& fields = T::Fields();
        for (size_t k = 0; k < names.size(); ++k)
            for (const auto& field : fields)
                if (field.name == names[k]) {
                    binding.emplace_back(static_cast<int>(k), &field);
                    break;
                }
        return binding;
    }

    // Pure: no log, no resources. keepSources records where each row's cells are.
    template <class T>
    static ParsedTable<T> ParseText(std::string_view text, bool keepSources = false) {
        ParsedTable<T> out;
        std::vector<TableLine> lines = SplitTableLines(text);
        if (lines.size() <= 2) {
            out.tooFewLines = true;
            return out;
        }
        for (std::string_view name : SplitNameLine(lines[1].text))
            out.columnNames.emplace_back(name);
        out.nameLine = lines[1].fileLine;
        for (const auto& field : T::Fields())
            if (out.ColumnOf(field.name) < 0) out.missingColumns.emplace_back(field.name);
        auto binding = GetPropertyInfos<T>(lines[1].text);
        out.rows.reserve(lines.size() - 2);
        if (keepSources) out.sources.reserve(lines.size() - 2);
        std::vector<TableCell> cells;
        for (size_t idx = 2; idx < lines.size(); ++idx) {
            cells = SplitRowLine(lines[idx].text);
            T row{};
            for (const auto& [k, field] : binding) {
                if (k >= static_cast<int>(cells.size()) || cells[k].text.empty()) continue;
                if (!field->set(row, cells[k].text)) {
                    out.errors.push_back({static_cast<int>(idx) + 1, k + 1, lines[idx].fileLine,
                                          cells[k].column, std::string(field->name),
                                          std::string(field->typeName), std::string(cells[k].text)});
                }
            }
            if (keepSources)
                out.sources.push_back(
                    {lines[idx].fileLine, cells, static_cast<int>(lines[idx].text.size()) + 1});
            out.rows.push_back(std::move(row));
        }
        if (!out.errors.empty()) out.rows.clear();
        return out;
    }

    // The game's reader: the text resource `name` through the text cache and the resource catalogue.
    template <class T>
    static TableParseResult<T> Parse(std::string_view name) {
        const std::string* text = LoadTableText(name);
        if (!text) return {};
        ParsedTable<T> parsed = ParseText<T>(*text);
        if (parsed.tooFewLines) {
            ReportTooFewLines(name);
            return {};
        }
        if (!parsed.errors.empty()) return {std::nullopt, ReportCellError(name, parsed.errors.front()), {}};
        for (const std::string& column : parsed.missingColumns)
            ReportMissingColumn(name, parsed.nameLine, column);
        return {std::move(parsed.rows), LoadStatus::Ok(), std::move(parsed.missingColumns)};
    }

    // Reads a table given as text: the entries of startArray, then one row per line from the third on,
    // then additionArrLen absent entries. Nothing in the game reads a table this way; a tool that gathers
    // rows from several texts may.
    template <class T>
    static TableValueResult<T> ParseValue(std::string_view value, int additionArrLen,
                                          const std::vector<std::optional<T>>& startArray = {}) {
        if (value.empty()) {
            engine::log::Error("数据为空");
            return {};
        }
        ParsedTable<T> parsed = ParseText<T>(value);
        if (parsed.tooFewLines) {
            ReportTooFewLines(value);
            return {};
        }
        if (!parsed.errors.empty()) {
            ReportCellLines(parsed.errors.front());
            ReportBadLength(value);
            return {std::nullopt, LoadStatus::Error("line " + CellPlace(parsed.errors.front()))};
        }
        const long long length = static_cast<long long>(startArray.size()) + additionArrLen +
                                 static_cast<long long>(parsed.rows.size());
        if (additionArrLen < 0) {
            // The parsed rows would not fit: the array is made too short to hold them.
            ReportBadLength(value);
            return {std::nullopt,
                    LoadStatus::Error("an array of " + std::to_string(length) + " entries cannot hold the " +
                                      std::to_string(startArray.size() + parsed.rows.size()) +
                                      " rows given and read")};
        }
        std::vector<std::optional<T>> rows = startArray;
        rows.reserve(static_cast<size_t>(length));
        for (T& row : parsed.rows)
            rows.emplace_back(std::move(row));
        rows.resize(static_cast<size_t>(length));
        return {std::move(rows), LoadStatus::Ok()};
    }

    // A line cut at tab characters, empty cells dropped.
    static std::vector<std::string> ParseLine(std::string_view line);
    // The text resource `name` (from the catalogue, not the text cache) read as a tab-separated grid of
    // (cells of the second line + 1) columns by (number of non-empty lines) rows. Absent when the text
    // cannot be had or is too short (logged); a failure when a line has more cells than the grid columns.
    // Nothing in the game reads a table this way.
    static TableGridResult ParseTable(std::string_view name);

    // The file a table's text comes from, for messages: "assets/resources/Tables/LevelData.txt".
    static std::string SourceLabel(std::string_view name);

private:
    static const std::string* LoadTableText(std::string_view name);
    // name: the table's name, or the whole text of one given as text.
    static void ReportTooFewLines(std::string_view name);
    static void ReportBadLength(std::string_view nameOrText);
    // The failure itself and the "ParseError: Row=..." line.
    static void ReportCellLines(const TableCellError& error);
    // "5:3: cannot convert "abc" to Int32 for column B"
    static std::string CellPlace(const TableCellError& error);
    static LoadStatus ReportCellError(std::string_view name, const TableCellError& error);
    static void ReportMissingColumn(std::string_view name, int nameLine, const std::string& column);
};
