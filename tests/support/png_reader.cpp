/*
 * Decodes a screenshot into RGBA bytes and averages parts of it. ReadPng checks the header before
 * it decodes, and on an unusable file it fails the test and returns an empty Png with zero size.
 */
#include "support/png_reader.h"

#include <memory>

#include <gtest/gtest.h>

// The tests' one copy of the decoder.
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace testing_support {

Png ReadPng(const std::filesystem::path& file) {
    Png png;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(file.c_str(), &width, &height, &channels) || stbi_is_16_bit(file.c_str())) {
        ADD_FAILURE() << file << " is not an 8-bit PNG: " << stbi_failure_reason();
        return png;
    }
    // Not fatal: the pixels are still returned, converted to four channels by the load below.
    EXPECT_EQ(channels, 4) << file << " is not RGBA";
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        ADD_FAILURE() << file << " does not decode: " << stbi_failure_reason();
        return png;
    }
    png.width = width;
    png.height = height;
    png.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 4);
    return png;
}

// x1 and y1 are exclusive, and the rectangle must lie inside the image. With width 1080, pixel (3,
// 2) starts at byte (2 * 1080 + 3) * 4 = 8652. Alpha is left out, and an empty rectangle gives
// black.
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
