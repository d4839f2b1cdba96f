#pragma once
// Reads a raw file packaged with the game and walks its lines.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/load_status.h"

class ConfigReader {
public:
    // The whole text of assets/raw/<fileName>, or nullopt when it cannot be had.
    static std::optional<std::string> GetConfigFile(std::string_view fileName);
    // Calls handler(line, lineNumber) for each line (LF, CR or CR LF end a line; a break after the last line
    // adds no empty line). The first failure a handler returns ends the reading and is returned.
    static LoadStatus Reader(std::string_view fileContent,
                             const std::function<LoadStatus(std::string_view line, int lineNumber)>& handler);
};
