/*
 * Turns "name=path" text into two maps with the same keys, one giving each name's path and one its
 * line number. Build has ConfigReader split the text and passes each line to AddLine, which stores
 * nothing until Problem has accepted the line.
 */
#include "framework/catalogue.h"

#include "framework/config_reader.h"

std::string Catalogue::Problem(std::string_view line) const {
    size_t first = line.find('=');
    if (first == std::string_view::npos)
        return (line.empty() ? std::string("empty line") : "no '=' in \"" + std::string(line) + "\"") +
               "; every line must be name=path";
    if (auto it = m_lines.find(line.substr(0, first)); it != m_lines.end())
        return "the name \"" + std::string(line.substr(0, first)) + "\" is already defined on line " +
               std::to_string(it->second);
    return {};
}

LoadStatus Catalogue::AddLine(std::string_view line, int lineNumber, std::string_view fileLabel) {
    // Has to come before the inserts: emplace keeps the old entry for a repeated name and reports
    // nothing here.
    if (std::string problem = Problem(line); !problem.empty())
        return LoadStatus::Error(std::string(fileLabel) + ":" + std::to_string(lineNumber) +
                                 ":1: " + problem);
    size_t first = line.find('=');
    std::string_view name = line.substr(0, first);
    std::string_view rest = line.substr(first + 1);
    // For "a=b=c" rest is "b=c" and path "b"; with no second '=' find gives npos and substr takes
    // all of rest.
    std::string_view path = rest.substr(0, rest.find('='));
    m_entries.emplace(std::string(name), std::string(path));
    m_lines.emplace(std::string(name), lineNumber);
    return LoadStatus::Ok();
}

// Stops at the first bad line, blank ones included; entries added before it stay in the maps.
LoadStatus Catalogue::Build(std::string_view text, std::string_view fileLabel) {
    return ConfigReader::Reader(
        text, [&](std::string_view line, int lineNumber) { return AddLine(line, lineNumber, fileLabel); });
}
