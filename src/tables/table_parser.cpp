/*
 * Holds the parts of the table reader that do not depend on the row type: fetching the text
 * through the cache, and wording the log lines and the failure for a bad cell.
 */
#include "tables/table_parser.h"

#include <filesystem>

#include "framework/display_path.h"
#include "framework/resources_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "tables/text_asset_manager.h"

// Points into the cached asset without copying; nullptr makes Parse return absent rows with an Ok
// status.
const std::string* TableParser::LoadTableText(std::string_view name) {
    const engine::TextAsset* asset = TextAssetManager::Instance().Load(name);
    return asset ? &asset->text : nullptr;
}

void TableParser::ReportTooFewLines(std::string_view name) {
    engine::log::Error("表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：" + std::string(name));
}

LoadStatus TableParser::ReportCellError(std::string_view name, const TableCellError& e) {
    engine::log::Error(e.Failure());
    engine::log::Error("ParseError: Row=" + std::to_string(e.row) +
                       " Column=" + std::to_string(e.cellNumber) + " Name=" + e.field + " Want=" + e.want +
                       " Get=" + e.get);
    engine::log::Error("表格文件解析错误：name:" + std::string(name) + ",error:" + e.Failure());
    // The row logged above counts non-empty lines only, while fileLine counts blank ones too, so
    // the two differ after a blank line.
    return LoadStatus::Error(SourceLabel(name) + ":" + std::to_string(e.fileLine) + ":" +
                             std::to_string(e.fileColumn) + ": " + e.Failure() + " for column " + e.field);
}

// Falls back step by step: the bare name without a catalogue path, the path plus .txt without an
// engine, else the full display path.
std::string TableParser::SourceLabel(std::string_view name) {
    std::optional<std::string> path = ResourcesManager::Instance().PathOf(name);
    if (!path) return std::string(name);
    engine::Engine* engine = engine::Engine::TryGet();
    if (!engine) return *path + ".txt";
    return DisplayPath(engine->Resources().Root() / (*path + ".txt"));
}
