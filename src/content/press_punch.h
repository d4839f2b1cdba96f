#pragma once
// A tap's squash of a scene object when a finger presses it, with the tap sound: the press is felt before
// the game's answer (a wash starting, a hold filling) arrives. It sits beside the object's own press handler
// and only adds to it; the object's scale comes back exactly to what it was.
#include "platform/component.h"
#include "platform/pointer.h"

#include <glm/glm.hpp>

namespace content {

class PressPunch : public engine::Cloneable<PressPunch>, public engine::IPointerDownHandler {
public:
    // docs/art.md: to 92 % in 0.06 s, back with a small overshoot in 0.14 s.
    static constexpr float kDownSeconds = 0.06f;
    static constexpr float kBackSeconds = 0.14f;
    static constexpr float kSeconds = kDownSeconds + kBackSeconds;
    static constexpr float kSquash = 0.92f;

    void OnPointerDown(engine::PointerEventData& data) override;
    void Update() override;

    bool Punching() const { return m_left > 0.0f; }

private:
    float m_left = 0.0f;
    glm::vec3 m_rest{1.0f};
    glm::vec3 m_written{1.0f};
};

}  // namespace content
