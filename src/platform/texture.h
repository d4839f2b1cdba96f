#pragma once
// Images made in code or loaded: an RGBA8 texture and a sprite (a rectangle of a texture with a pivot).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows bottom-up
    uint64_t version = 1;       // bumped when the pixels change, so a renderer re-uploads
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    glm::vec4 rect{0.0f};         // x, y, width, height in texture pixels
    glm::vec2 pivot{0.5f, 0.5f};  // 0..1 of the rectangle
};

}  // namespace engine
