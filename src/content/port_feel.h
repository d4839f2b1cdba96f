#pragma once
// How a sterilizer port shows a breakdown, beside the SterilizerItem that decides it: the warning with its
// big countdown jolts and flashes, dark smoke rises from it, the port's ring turns red (a broken port's
// half-filled ring must not pass for a finished one), and the alarm sounds at the onset. A finished piece
// the cabinet has no room for is refused as a locked price is: its ring shakes and flashes red, with the
// refusal sound and a haptic pulse. The first breakdown of the game brings a short tip, once. A finished
// piece shows a green tick badge that bobs until it is collected.
#include <memory>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace engine {
class Mesh;
struct Texture;
}  // namespace engine

namespace content {

class PortFeel : public engine::Cloneable<PortFeel> {
public:
    static constexpr glm::vec4 kBrokenRing{0.95f, 0.22f, 0.18f, 1.0f};
    // The first breakdown of the player's game is explained beside the port, once.
    static constexpr const char* kTipKey = "PortBreakdownTip";
    static constexpr const char* kTipText = "Broken! Tap it within 10 s\nor the piece is lost";

    std::shared_ptr<engine::Mesh> quad;  // the tip's plate
    std::shared_ptr<engine::Texture> plate;

    void Start() override;
    void Update() override;

private:
    void SetRingColor(glm::vec4 color);
    void Refuse();
    void ShakeRing();
    void ShowDone(bool done);

    bool m_broken = false;
    float m_time = 0.0f;
    glm::vec3 m_home{0.0f};
    glm::vec4 m_ringColor{1.0f};
    int m_refusals = 0;          // the port's refused collections seen so far
    float m_refusedLeft = 0.0f;  // seconds left of a refusal's shake
    glm::vec3 m_ringHome{0.0f};
    bool m_done = false;
    float m_doneAge = 0.0f;
};

}  // namespace content
