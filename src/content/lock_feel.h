#pragma once
// What a locked thing (a basket, a washer, a machine, a drawer) shows around a purchase. A tap with too
// little gold is refused out loud: the price shakes and flashes red, with the refusal sound and a haptic
// pulse. The moment the thing is bought, its price flies off as "−price" in a burst of stars, with the
// purchase sound. It only watches: the press and the purchase stay the station's own.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/ui_build.h"
#include "platform/component.h"
#include "platform/mesh.h"
#include "platform/object.h"
#include "platform/pointer.h"
#include "platform/texture.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace content {

class LockFeel : public engine::Cloneable<LockFeel>, public engine::IPointerClickHandler {
public:
    // docs/art.md: a shake three times in 0.3 s, flashing Red.
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kBurstSeconds = 0.9f;
    static constexpr glm::vec4 kRefusedColor = ui::colors::Red;
    // A finger that travelled further than this drags a rail: it asked for nothing.
    static constexpr float kTapSlopPixels = 24.0f;

    // Read from the station beside it, given the object this sits on (so a copied template reads its own).
    std::function<bool(engine::GameObject&)> locked;
    std::function<int(engine::GameObject&)> price;
    std::string priceLabel;              // path of the price label under this object
    std::shared_ptr<engine::Mesh> star;  // the burst's sparks
    std::shared_ptr<engine::Mesh> quad;  // and the plate behind its number
    std::shared_ptr<engine::Texture> plate;
    glm::vec3 burstRise{0.0f, 0.9f, 0.0f};  // how far the "−price" flies, along the price's own axes

    void Start() override;
    void Update() override;
    void OnPointerClick(engine::PointerEventData& data) override;

    bool Refusing() const { return m_shakeLeft > 0.0f; }
    // The sideways offset, -1..1, of a refusal's shake with `left` of its kShakeSeconds still to run: three
    // swings that die away, as a head shakes "no".
    static float RefusalSwing(float left);
    // The flying "−price" while it flies, else absent.
    engine::GameObject* Burst() const { return m_burst.Get(); }

private:
    engine::TextLabel* Label() const;
    void Refuse(engine::TextLabel& label);
    void StartBurst();
    void UpdateBurst();

    bool m_wasLocked = false;
    float m_shakeLeft = 0.0f;
    glm::vec3 m_labelHome{0.0f};
    glm::vec4 m_labelColor{1.0f};
    engine::Ref<engine::GameObject> m_burst;
    glm::vec3 m_burstHome{0.0f};  // in this object's frame
    glm::quat m_burstTurn{1.0f, 0.0f, 0.0f, 0.0f};
    float m_burstAge = 0.0f;
};

}  // namespace content
