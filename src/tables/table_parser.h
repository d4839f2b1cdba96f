#pragma once
// Reads a table text (caption line, field-name line, one row per line, comma-separated) into row records.
// Columns bind to the row class's fields by the names of the second line (TableField, table_field.h).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/load_status.h"
#include "tables/table_field.h"
#include "tables/table_text.h"

template <class T>
struct ParsedTable {
    bool tooFewLines = false;              // two non-empty lines or fewer
    std::vector<T> rows;                   // one per line from the third on; empty when errors is not
    std::vector<TableCellError> errors;    // every cell that could not be converted, in file order
    std::vector<std::string> columnNames;  // the second line's names, column k at k
    std::vector<TableRowSource> sources;   // parallel to rows when asked for; views into the parsed text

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
        if (!parsed.errors.empty()) return {std::nullopt, ReportCellError(name, parsed.errors.front())};
        return {std::move(parsed.rows), LoadStatus::Ok()};
    }

    // The file a table's text comes from, for messages: "assets/resources/Tables/LevelData.txt".
    static std::string SourceLabel(std::string_view name);

private:
    static const std::string* LoadTableText(std::string_view name);
    static void ReportTooFewLines(std::string_view name);
    static LoadStatus ReportCellError(std::string_view name, const TableCellError& error);
};
