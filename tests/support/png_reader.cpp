#include "support/png_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

namespace {

uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

Png ReadStoredPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Png png;
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(signature, signature + 8, bytes.begin())) {
        ADD_FAILURE() << file << " is not a PNG";
        return png;
    }
    std::vector<uint8_t> z;
    for (size_t pos = 8; pos + 12 <= bytes.size();) {
        const uint32_t length = Be32(&bytes[pos]);
        const std::string type(bytes.begin() + pos + 4, bytes.begin() + pos + 8);
        const uint8_t* data = &bytes[pos + 8];
        if (type == "IHDR") {
            png.width = static_cast<int>(Be32(data));
            png.height = static_cast<int>(Be32(data + 4));
            EXPECT_EQ(data[8], 8);
            EXPECT_EQ(data[9], 6);  // RGBA
        } else if (type == "IDAT") {
            z.insert(z.end(), data, data + length);
        }
        pos += 12 + length;
    }
    std::vector<uint8_t> raw;
    for (size_t pos = 2; pos + 5 <= z.size();) {  // after the two-byte zlib header
        const bool last = z[pos] & 1;
        EXPECT_EQ(z[pos] >> 1 & 3, 0) << "only stored blocks are expected";
        const uint16_t n = static_cast<uint16_t>(z[pos + 1] | z[pos + 2] << 8);
        const uint16_t notN = static_cast<uint16_t>(z[pos + 3] | z[pos + 4] << 8);
        EXPECT_EQ(static_cast<uint16_t>(~n), notN);
        raw.insert(raw.end(), z.begin() + pos + 5, z.begin() + pos + 5 + n);
        pos += 5 + n;
        if (last) break;
    }
    const size_t row = static_cast<size_t>(png.width) * 4 + 1;
    if (raw.size() != row * png.height) {
        ADD_FAILURE() << "image data of " << raw.size() << " bytes for " << png.width << "x" << png.height;
        return png;
    }
    for (int y = 0; y < png.height; ++y) {
        EXPECT_EQ(raw[y * row], 0) << "filter of row " << y;
        png.rgba.insert(png.rgba.end(), raw.begin() + y * row + 1, raw.begin() + (y + 1) * row);
    }
    return png;
}

glm::vec3 Png::MeanFromTop(int x0, int y0, int x1, int y1) const {
    glm::dvec3 sum(0.0);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (static_cast<size_t>(y) * width + x) * 4;
            sum += glm::dvec3(rgba[i], rgba[i + 1], rgba[i + 2]);
            ++n;
        }
    return n ? glm::vec3(sum / double(n)) : glm::vec3(0.0f);
}

}  // namespace testing_support
