#pragma once
// Reads back the screenshots the window backend writes (stb_image). Anything but an 8-bit RGBA PNG fails
// the calling test.
#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

namespace testing_support {

struct Png {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
    glm::ivec4 At(int x, int yFromBottom) const {
        const size_t i = (static_cast<size_t>(height - 1 - yFromBottom) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // The mean colour of a rectangle given from the top-left, as the eye reads a screenshot.
    glm::vec3 MeanFromTop(int x0, int y0, int x1, int y1) const;
};

Png ReadPng(const std::filesystem::path& file);

}  // namespace testing_support
