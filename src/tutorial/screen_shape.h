#pragma once
// Where an object and what it carries appear on screen, as one rectangle in pixels: what a card must keep
// off. A scene object counts its colliders, meshes, sprites and world-space texts and those of its shown
// descendants, through the main camera; an interface element its rectangle and those below it.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

struct ScreenShape {
    glm::vec2 min{1.0e9f};
    glm::vec2 max{-1.0e9f};

    bool Empty() const { return min.x > max.x || min.y > max.y; }
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const ScreenShape& other) {
        if (other.Empty()) return;
        Add(other.min);
        Add(other.max);
    }

    // Empty for an object that is not shown or shows nothing in front of the camera.
    static ScreenShape Of(const engine::GameObject& go);
};
