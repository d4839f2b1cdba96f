#pragma once
// The command-line tools: `scullery check-tables [DIR]` and `scullery save show FILE`.
#include <filesystem>

namespace scullery {

int RunCheckTablesCommand(const std::filesystem::path& assetsDir);
int RunSaveShowCommand(const std::filesystem::path& file);

}  // namespace scullery
