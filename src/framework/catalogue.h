#pragma once
// The resource catalogue's map from resource name to resource path, built from "ConfigMap.txt".
// Pure: the game's ResourcesManager and the table checker both build it with this.
#include <map>
#include <string>
#include <string_view>

#include "framework/load_status.h"

class Catalogue {
public:
    // One line "name=path": the name is the text before the first '=', the path the text up to the second
    // '=' (anything after it is ignored); nothing is trimmed. A line without '=' or a repeated name is a
    // failure "<fileLabel>:<line>:<column>: ...".
    LoadStatus AddLine(std::string_view line, int lineNumber, std::string_view fileLabel);
    // What is wrong with a line before it is added (empty text: nothing); the checker reports it itself.
    std::string Problem(std::string_view line) const;
    // Every line of a catalogue text.
    LoadStatus Build(std::string_view text, std::string_view fileLabel);

    const std::map<std::string, std::string, std::less<>>& Entries() const { return m_entries; }
    const std::string* Find(std::string_view name) const {
        auto it = m_entries.find(name);
        return it == m_entries.end() ? nullptr : &it->second;
    }
    // The line each name was read from.
    int LineOf(std::string_view name) const {
        auto it = m_lines.find(name);
        return it == m_lines.end() ? 0 : it->second;
    }

private:
    std::map<std::string, std::string, std::less<>> m_entries;
    std::map<std::string, int, std::less<>> m_lines;
};
