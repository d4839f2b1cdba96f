#pragma once
// Conversion of the compound cells that row classes keep as text: '|'-separated lists and 3-vectors.
// Converted afresh on every call.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

class TableUtil {
public:
    // Empty text: empty list. A part that is not an integer gives 0.
    static std::vector<int> IntArray(std::string_view val);
    // Empty text: empty list. A part that is not a number gives 0.
    static std::vector<float> FloatArray(std::string_view val);
    // The parts as they are; empty text gives an empty list (the tables never hold one).
    static std::vector<std::string> StringArray(std::string_view val);
    // Parts 0, 1, 2 as x, y, z; empty text and missing parts give 0.
    static glm::vec3 StringToVector3(std::string_view val);

    // The parts, empty ones kept.
    static std::vector<std::string_view> Split(std::string_view val);
};
