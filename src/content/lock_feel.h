#pragma once
// What a locked thing (a basket, a washer, a machine, a drawer) shows around a purchase. A press with too
// little gold is refused out loud the moment it starts: the price shakes and flashes red, "Not enough gold"
// rises beside it, the gold counter shakes, with the refusal sound and a haptic pulse. The moment the thing
// is bought, its price flies off as "−price" in a burst of stars, with the purchase sound. It only watches:
// the press and the purchase stay the station's own (a refused press still starts nothing there).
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

class LockFeel : public engine::Cloneable<LockFeel>, public engine::IPointerDownHandler {
public:
    // docs/art.md: a shake three times in 0.3 s, flashing Red.
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kBurstSeconds = 0.9f;
    static constexpr glm::vec4 kRefusedColor = ui::colors::Red;
    // Long enough to read three words, short enough to be gone before the next try.
    static constexpr float kNoticeSeconds = 1.4f;
    static constexpr const char* kNoticeText = "Not enough gold";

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
    void OnPointerDown(engine::PointerEventData& data) override;

    bool Refusing() const { return m_shakeLeft > 0.0f; }
    // The sideways offset, -1..1, of a refusal's shake with `left` of its kShakeSeconds still to run: three
    // swings that die away, as a head shakes "no".
    static float RefusalSwing(float left);
    // The flying "−price" while it flies, else absent.
    engine::GameObject* Burst() const { return m_burst.Get(); }
    // "Not enough gold" while it shows, else absent.
    engine::GameObject* Notice() const { return m_notice.Get(); }

private:
    engine::TextLabel* Label() const;
    void Refuse(engine::TextLabel& label);
    void StartBurst();
    void UpdateBurst();
    void ShowNotice();
    // Where the price stands, in this object's frame: the price's own parent may be the lock, which goes
    // away with the purchase, so what flies from it hangs from this object.
    glm::vec3 PriceHome(glm::quat& turn) const;

    bool m_wasLocked = false;
    float m_shakeLeft = 0.0f;
    glm::vec3 m_labelHome{0.0f};
    glm::vec4 m_labelColor{1.0f};
    engine::Ref<engine::GameObject> m_burst;
    glm::vec3 m_burstHome{0.0f};  // in this object's frame
    glm::quat m_burstTurn{1.0f, 0.0f, 0.0f, 0.0f};
    float m_burstAge = 0.0f;
    engine::Ref<engine::GameObject> m_notice;
};

}  // namespace content
