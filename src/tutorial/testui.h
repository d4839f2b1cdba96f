#pragma once
// Keeps an interface element over an object on screen: every frame the object's screen point, as a
// local point of the element's parent rectangle, plus Offset, becomes the element's local position.
// The dialogue box and the finger of the guide window carry one.
#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"

class testui : public engine::Cloneable<testui> {
public:
    engine::Ref<engine::GameObject> UI_Camera;  // the interface camera's object (the screen itself)
    engine::Ref<engine::GameObject> obj;        // absent: the follower leaves the element alone
    glm::vec2 Offset{0.0f};                     // in the parent's local units

    void Update() override { Follow(); }
    // One step of the follow (also what Update does).
    void Follow();

    // Where an object appears on screen, in pixels: a scene object through the main camera; an interface
    // element's world position already is its screen point.
    static glm::vec3 ScreenPointOf(const engine::GameObject& target);
};
