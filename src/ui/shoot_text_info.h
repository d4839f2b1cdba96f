#pragma once
// One floating earning text waiting to be shown.
#include <string>

#include <glm/glm.hpp>

struct ShootTextInfo {
    glm::vec3 StartPos{0.0f};  // world position in the interface's world
    std::string TextStr;       // "+" and the amount
    glm::vec3 Scale{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 outline{0.169f, 0.184f, 0.271f, 0.9f};  // round the glyphs, so the text reads over any scene
    int Size = 65;                                    // font size
};
