#pragma once
// Screenshots as PNG files (RGBA8), encoded by stb_image_write.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::gl {

// Writes `rgba` (width * height * 4 bytes, rows from the top) to the file; returns an error text naming it,
// or empty on success.
std::string WritePng(const std::filesystem::path& file, const uint8_t* rgba, int width, int height);

}  // namespace engine::gl
