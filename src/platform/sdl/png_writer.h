#pragma once
// A small PNG encoder for screenshots: RGBA8, no compression (stored deflate blocks), so it needs no zlib.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::sdl {

// The encoded file. `rgba` holds width * height * 4 bytes, rows from the top.
std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height);

// Writes the file; returns an error text naming it, or empty on success.
std::string WritePng(const std::filesystem::path& file, const uint8_t* rgba, int width, int height);

}  // namespace engine::sdl
