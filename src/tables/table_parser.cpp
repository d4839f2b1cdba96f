/*
 * Supplies the non-template half of the table reader: it fetches a table's text, words the error
 * messages and turns a cell's position into a file, line and column label. Parse in the header
 * gets its text through LoadTableText and the text cache, then hands failures back to the report
 * functions here. ParseTable is a separate path that asks the resource catalogue directly and
 * builds a tab-separated grid of strings, with no row class involved. The class holds no state, so
 * calls depend on each other only through the text cache and the log.
 */
#include "tables/table_parser.h"

#include <filesystem>

#include "framework/display_path.h"
#include "framework/resources_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "tables/text_asset_manager.h"

const std::string* TableParser::LoadTableText(std::string_view name) {
    // The returned pointer refers to the text inside the borrowed asset, so the caller must not
    // free it. On nullptr, Parse returns absent rows with an Ok status.
    const engine::TextAsset* asset = TextAssetManager::Instance().Load(name);
    return asset ? &asset->text : nullptr;
}

void TableParser::ReportTooFewLines(std::string_view name) {
    engine::log::Error("表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：" + std::string(name));
}

void TableParser::ReportBadLength(std::string_view nameOrText) {
    engine::log::Error("表格文件行数错误：" + std::string(nameOrText));
}

void TableParser::ReportCellLines(const TableCellError& e) {
    engine::log::Error(e.Failure());
    engine::log::Error("ParseError: Row=" + std::to_string(e.row) +
                       " Column=" + std::to_string(e.cellNumber) + " Name=" + e.field + " Want=" + e.want +
                       " Get=" + e.get);
}

std::string TableParser::CellPlace(const TableCellError& e) {
    return std::to_string(e.fileLine) + ":" + std::to_string(e.fileColumn) + ": " + e.Failure() +
           " for column " + e.field;
}

LoadStatus TableParser::ReportCellError(std::string_view name, const TableCellError& e) {
    ReportCellLines(e);
    engine::log::Error("表格文件解析错误：name:" + std::string(name) + ",error:" + e.Failure());
    return LoadStatus::Error(SourceLabel(name) + ":" + CellPlace(e));
}

std::vector<std::string> TableParser::ParseLine(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    // Running to i == line.size() closes the last cell, which has no tab after it. "a", two tabs,
    // "b" gives just a and b, so cells after an empty one move left.
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != '\t') continue;
        if (i > start) cells.emplace_back(line.substr(start, i - start));
        start = i + 1;
    }
    return cells;
}

TableGridResult TableParser::ParseTable(std::string_view name) {
    const engine::TextAsset* asset = ResourcesManager::Instance().Load<engine::TextAsset>(name);
    // Absent text and too few lines both return an empty grid with an Ok status, so callers must
    // test the grid as well as the status.
    if (!asset) {
        engine::log::Error("无法加载表格路径>>tables/" + std::string(name));
        engine::log::Error("无法加载表格文件：" + std::string(name));
        return {};
    }
    std::vector<TableLine> lines = SplitTableLines(asset->text);
    if (lines.size() <= 2) {
        ReportTooFewLines(name);
        return {};
    }
    // One spare column: three names give four columns, so a line of four cells fits and one of
    // five fails.
    const size_t columns = ParseLine(lines[1].text).size() + 1;
    TableGrid grid(lines.size(), std::vector<std::optional<std::string>>(columns));
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> cells = ParseLine(lines[i].text);
        if (cells.size() > columns) {
            ReportBadLength(name);
            return {std::nullopt,
                    LoadStatus::Error(SourceLabel(name) + ":" + std::to_string(lines[i].fileLine) + ": " +
                                      std::to_string(cells.size()) + " cells, more than the " +
                                      std::to_string(columns) + " columns the second line gives")};
        }
        for (size_t c = 0; c < cells.size(); ++c) {
            std::string& cell = cells[c];
            // Each doubled quote becomes one. Searching on from at + 1 skips the quote just kept,
            // so four in a row become two, not one.
            for (size_t at = cell.find("\"\""); at != std::string::npos; at = cell.find("\"\"", at + 1))
                cell.erase(at, 1);
            grid[i - 1][c] = std::move(cell);
        }
    }
    return {std::move(grid), LoadStatus::Ok()};
}

void TableParser::ReportMissingColumn(std::string_view name, int nameLine, const std::string& column) {
    // The table is still read (the field keeps its initial value in every row), but that value is rarely
    // what the author meant: a price of 0 makes every station free.
    engine::log::Error(SourceLabel(name) + ":" + std::to_string(nameLine) + ": warning: no column " + column +
                       ", so every row keeps its initial value for it");
}

std::string TableParser::SourceLabel(std::string_view name) {
    std::optional<std::string> path = ResourcesManager::Instance().PathOf(name);
    if (!path) return std::string(name);
    engine::Engine* engine = engine::Engine::TryGet();
    if (!engine) return *path + ".txt";
    return DisplayPath(engine->Resources().Root() / (*path + ".txt"));
}
