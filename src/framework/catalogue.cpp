#include "framework/catalogue.h"

#include "framework/config_reader.h"

LoadStatus Catalogue::AddLine(std::string_view line, int lineNumber, std::string_view fileLabel) {
    std::string at = std::string(fileLabel) + ":" + std::to_string(lineNumber) + ":";
    size_t first = line.find('=');
    if (first == std::string_view::npos)
        return LoadStatus::Error(
            at + "1: " + (line.empty() ? "empty line" : "no '=' in \"" + std::string(line) + "\"") +
            "; every line must be name=path");
    std::string_view name = line.substr(0, first);
    std::string_view rest = line.substr(first + 1);
    std::string_view path = rest.substr(0, rest.find('='));
    if (auto it = m_lines.find(name); it != m_lines.end())
        return LoadStatus::Error(at + "1: the name \"" + std::string(name) +
                                 "\" is already defined on line " + std::to_string(it->second));
    m_entries.emplace(std::string(name), std::string(path));
    m_lines.emplace(std::string(name), lineNumber);
    return LoadStatus::Ok();
}

LoadStatus Catalogue::Build(std::string_view text, std::string_view fileLabel) {
    return ConfigReader::Reader(
        text, [&](std::string_view line, int lineNumber) { return AddLine(line, lineNumber, fileLabel); });
}
