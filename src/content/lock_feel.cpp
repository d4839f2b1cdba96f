#include "content/lock_feel.h"

#include <cmath>
#include <utility>

#include "audio/audio_mgr.h"
#include "content/build_util.h"
#include "content/pop_notice.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/world.h"
#include "play/station_services.h"
#include "state/game_data.h"
#include "ui/ui_msg_id.h"
#include "ui/window_names.h"

namespace content {

namespace {
// The minus sign of the flying price: a true minus, as wide as the plus of the earnings.
constexpr const char* kMinus = "\xE2\x88\x92";

void SetAlpha(engine::Material* material, float alpha) {
    if (!material) return;
    glm::vec4 c = material->GetColor("_Color");
    c.a = alpha;
    material->SetColor("_Color", c);
}
}  // namespace

// Looked up by path on every call and not cached. Gives null when the path is empty, leads nowhere
// or ends at an object without a TextLabel, so callers have to check.
engine::TextLabel* LockFeel::Label() const {
    engine::Transform* t = priceLabel.empty() ? nullptr : GetTransform()->Find(priceLabel);
    return t ? t->Owner()->GetComponent<engine::TextLabel>() : nullptr;
}

// Recording the state here keeps an object that starts out unlocked from playing a burst in its
// first Update. An unset callback counts as unlocked.
void LockFeel::Start() {
    m_wasLocked = locked && locked(*GetGameObject());
    if (engine::TextLabel* label = Label()) {
        m_labelHome = label->GetTransform()->LocalPosition();
        m_labelColor = label->color;
    }
}

void LockFeel::OnPointerDown(engine::PointerEventData& /*data*/) {
    engine::GameObject& self = *GetGameObject();
    if (!locked || !price || !locked(self)) return;
    engine::TextLabel* label = Label();
    // Only a price the player can see is refused: a lock that is not for sale yet says nothing.
    if (!label || !label->GetGameObject()->ActiveInHierarchy()) return;
    if (GameData::GoldNum() >= price(self)) return;
    Refuse(*label);
}

void LockFeel::Refuse(engine::TextLabel& label) {
    if (!Refusing()) m_labelHome = label.GetTransform()->LocalPosition();
    m_shakeLeft = kShakeSeconds;
    label.color = kRefusedColor;
    // The counter the price is measured against shakes with it, and the refusal sounds: the main window's
    // own answer to a shortfall, so the sound plays once.
    stations::SendToWnd(window_names::kMainWindow, UIMsgID::InsufficientFund);
    ShowNotice();
}

glm::vec3 LockFeel::PriceHome(glm::quat& turn) const {
    turn = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    engine::TextLabel* label = Label();
    if (!label) return glm::vec3(0.0f);
    // Walked up through the local frames rather than through the world: this object may be squashed by
    // the very press that asks (PressPunch), and its own scale is none of the price's business.
    glm::vec3 at = m_labelHome;
    turn = label->GetTransform()->LocalRotation();
    const engine::Transform* self = GetTransform();
    for (const engine::Transform* t = label->GetTransform()->Parent(); t && t != self; t = t->Parent()) {
        at = t->LocalPosition() + t->LocalRotation() * (t->LocalScale() * at);
        turn = t->LocalRotation() * turn;
    }
    return at;
}

void LockFeel::ShowNotice() {
    engine::TextLabel* label = Label();
    PopNotice::Look look;
    look.quad = quad;
    look.plate = plate;
    look.color = kRefusedColor;
    look.size = label ? label->size * 0.7f : 0.3f;
    look.chars = 13;
    look.seconds = kNoticeSeconds;
    glm::quat turn;
    const glm::vec3 price = PriceHome(turn);
    // Above the price and out in front of the lock that stands round it.
    const glm::vec3 home = price + turn * glm::vec3(0.0f, look.size * 1.6f, -0.12f);
    m_notice = PopNotice::Show(*GetTransform(), "RefusalNotice", kNoticeText, home, turn, look);
}

// Takes the seconds left and gives three sine swings whose size falls evenly to 0. One twelfth of
// the way in, the sine is 1 and the factor 11/12, so the result is about 0.92.
float LockFeel::RefusalSwing(float left) {
    const float age = kShakeSeconds - left;
    return std::sin(age / kShakeSeconds * 3.0f * 2.0f * 3.14159265f) * (left / kShakeSeconds);
}

void LockFeel::Update() {
    engine::GameObject& self = *GetGameObject();
    const bool isLocked = locked && locked(self);
    if (m_wasLocked && !isLocked) StartBurst();
    m_wasLocked = isLocked;
    // Runs before the early return below, since a burst has to go on when no refusal is showing.
    UpdateBurst();
    if (!Refusing()) return;
    m_shakeLeft = std::max(0.0f, m_shakeLeft - engine::DeltaTime());
    engine::TextLabel* label = Label();
    if (!label) return;
    engine::Transform* t = label->GetTransform();
    // Tested again because the timer has just been lowered: on the frame the shake ends, the label
    // gets its exact resting position and colour back.
    if (!Refusing()) {
        t->SetLocalPosition(m_labelHome);
        label->color = m_labelColor;
        return;
    }
    t->SetLocalPosition(m_labelHome + glm::vec3(0.08f * RefusalSwing(m_shakeLeft), 0.0f, 0.0f));
    // Red at once, back to its colour over the last third.
    label->color =
        glm::mix(m_labelColor, kRefusedColor, std::min(1.0f, m_shakeLeft / (kShakeSeconds / 3.0f)));
}

void LockFeel::StartBurst() {
    engine::TextLabel* label = Label();
    const int amount = price ? price(*GetGameObject()) : 0;
    AudioMgr::PlayCue(AudioMgr::SoundIndex::Purchase);
    if (m_burst) engine::Engine::Get().GetWorld().Destroy(m_burst.Get());
    auto burst = engine::GameObject::Make("PurchaseBurst");
    m_burstHome = PriceHome(m_burstTurn);
    burst->GetTransform()->SetLocalPosition(m_burstHome);
    burst->GetTransform()->SetLocalRotation(m_burstTurn);
    const float size = label ? label->size * 1.4f : 0.4f;
    engine::GameObject* text = build::LabelChild(burst.get(), "Price", kMinus + stations::ShortAmount(amount),
                                                 size, build::colors::Gold, glm::vec3(0.0f, 0.0f, -0.05f));
    text->GetComponent<engine::TextLabel>()->sortingOrder += 2;
    if (quad && plate) build::LabelPlate(text, quad, plate, 4);  // one below the text, whatever its order
    if (star) {
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) / 6.0f * 6.2831853f;
            build::MeshChild(burst.get(), "Spark" + std::to_string(i), star,
                             build::Unlit(glm::vec4(1.0f, 0.9f, 0.35f, 0.95f)),
                             glm::vec3(std::cos(a) * size, std::sin(a) * size * 0.8f, -0.02f),
                             glm::vec3(0.0f, 0.0f, 30.0f * i), glm::vec3(size * 0.6f));
        }
    }
    m_burst = engine::Engine::Get().GetWorld().Adopt(std::move(burst), GetTransform());
    m_burstAge = 0.0f;
}

void LockFeel::UpdateBurst() {
    engine::GameObject* burst = m_burst.Get();
    if (!burst) return;
    m_burstAge += engine::DeltaTime();
    const float t = std::min(1.0f, m_burstAge / kBurstSeconds);
    if (t >= 1.0f) {
        engine::Engine::Get().GetWorld().Destroy(burst);
        m_burst = {};
        return;
    }
    // The price leaps up fast and slows; the sparks fly out and shrink; everything fades in the last half.
    const float rise = 1.0f - (1.0f - t) * (1.0f - t);
    // Computed from the start point each frame, so no error adds up: at half time the rise is
    // already 0.75 of burstRise. The turn makes it follow the label's own axes.
    burst->GetTransform()->SetLocalPosition(m_burstHome + m_burstTurn * burstRise * rise);
    // Stays at 1 until t is 0.5, then falls evenly; at 0.75 it is 0.5.
    const float fade = std::min(1.0f, 2.0f * (1.0f - t));
    const float dt = engine::DeltaTime();
    for (int i = 0; i < burst->ChildCount(); ++i) {
        engine::GameObject* child = burst->Child(i);
        engine::Transform* t0 = child->GetTransform();
        // A TextLabel tells the price from the sparks. The price swells to 1.3 times its size at
        // half time and is back at 1 by the end.
        if (auto* label = child->GetComponent<engine::TextLabel>()) {
            label->color.a = fade;
            t0->SetLocalScale(glm::vec3(1.0f + 0.3f * std::sin(t * 3.14159265f)));
            SetAlpha(build::FirstMaterial(child->Find("Plate")), 0.88f * fade);
        } else {
            // Scaled from the last frame's values, so the change compounds: at small time steps a
            // spark's distance grows about 7.4 times in a second while its size drops to about
            // 0.22.
            t0->SetLocalPosition(t0->LocalPosition() * (1.0f + 2.0f * dt));
            t0->SetLocalScale(t0->LocalScale() * (1.0f - 1.5f * dt));
            SetAlpha(build::FirstMaterial(child), 0.95f * fade);
        }
    }
}

}  // namespace content
