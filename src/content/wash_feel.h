#pragma once
// How a dishwasher shows what it is doing, beside the DishwasherItem that decides it. While a load washes,
// the drum behind the door window turns with rising bubbles and the progress ring stands large on the
// door; the door is heard closing and opening. A finished wash bounces the machine once and shows a green
// tick badge that bobs until the load is taken out. A bought washer drops its lock ring with the lock. A
// broken washer shakes and flashes its warning sign and smokes, with the alarm at the onset; a tap on it with
// too little gold for the repair is refused with a hard jolt, the refusal sound and a haptic pulse. A load
// tapped onto a washer of the wrong kind is refused with words on the door naming the kind it needs.
#include <memory>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/pointer.h"

namespace engine {
class GameObject;
class Mesh;
struct Texture;
}  // namespace engine

namespace content {

class WashFeel : public engine::Cloneable<WashFeel>, public engine::IPointerClickHandler {
public:
    static constexpr float kDrumTurnsPerSecond = 0.9f;
    static constexpr float kWrongWasherSeconds = 1.6f;
    static constexpr float kBounceSeconds = 0.35f;
    // The first breakdown of the player's game is explained beside the washer, once.
    static constexpr const char* kTipKey = "WasherBreakdownTip";
    static constexpr const char* kTipText = "Broken down! Tap it and\npay its price to repair it";

    std::shared_ptr<engine::Mesh> quad;  // the notices' plate
    std::shared_ptr<engine::Texture> plate;

    void Start() override;
    void Update() override;
    void OnPointerClick(engine::PointerEventData& data) override;

private:
    engine::GameObject* Part(const char* path) const;
    void Turn();
    void Shake();
    void SayWrongWasher();
    void ShowDone(bool done);

    bool m_washing = false;
    bool m_done = false;
    float m_doneAge = 0.0f;
    bool m_broken = false;
    float m_time = 0.0f;
    float m_refused = 0.0f;  // seconds left of a refusal's jolt
    glm::vec3 m_signHome{0.0f};
};

}  // namespace content
