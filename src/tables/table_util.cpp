/*
 * Turns '|'-separated cell text into lists and vectors. The typed conversions cut their text with
 * Split and convert part by part, so a bad part becomes 0 in its own place and later parts keep
 * their positions.
 */
#include "tables/table_util.h"

#include "tables/cell_convert.h"

std::vector<std::string_view> TableUtil::Split(std::string_view val) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= val.size(); ++i) {
        // Running i up to size() itself pushes the last part too: "1||3" gives "1", "" and "3".
        // Empty text gives one empty part, so the list conversions return before calling this.
        if (i < val.size() && val[i] != '|') continue;
        parts.push_back(val.substr(start, i - start));
        start = i + 1;
    }
    return parts;
}

std::vector<int> TableUtil::IntArray(std::string_view val) {
    std::vector<int> out;
    if (val.empty()) return out;
    for (std::string_view part : Split(val))
        out.push_back(ParseInt32Strict(part).value_or(0));
    return out;
}

std::vector<float> TableUtil::FloatArray(std::string_view val) {
    std::vector<float> out;
    if (val.empty()) return out;
    for (std::string_view part : Split(val))
        out.push_back(ParseSingleCell(part).value_or(0.0f));
    return out;
}

std::vector<std::string> TableUtil::StringArray(std::string_view val) {
    std::vector<std::string> out;
    if (val.empty()) return out;
    for (std::string_view part : Split(val))
        out.emplace_back(part);
    return out;
}

glm::vec3 TableUtil::StringToVector3(std::string_view val) {
    glm::vec3 v(0.0f);
    if (val.empty()) return v;
    std::vector<std::string_view> parts = Split(val);
    // Parts after the third are ignored; "1|2" gives (1, 2, 0).
    for (size_t i = 0; i < 3 && i < parts.size(); ++i)
        v[static_cast<int>(i)] = ParseSingleCell(parts[i]).value_or(0.0f);
    return v;
}
