#include "content/wash_feel.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_mgr.h"
#include "content/build_util.h"
#include "content/done_badge.h"
#include "content/layout.h"
#include "content/pop_notice.h"
#include "content/ui_build.h"
#include "content/washer_colors.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "play/basket_item.h"
#include "play/play_state.h"
#include "state/game_data.h"
#include "stations/dishwasher_item.h"
#include "tables/tableware_item.h"

namespace content {

namespace {
constexpr float kPi = 3.14159265f;
constexpr const char* kErrorState = "新洗碗机错误";  // the washer's own refusal shake
}  // namespace

engine::GameObject* WashFeel::Part(const char* path) const {
    engine::Transform* t = GetTransform()->Find(path);
    return t ? t->Owner() : nullptr;
}

void WashFeel::Start() {
    const auto* washer = GetGameObject()->GetComponent<DishwasherItem>();
    m_washing = washer && washer->washing && !washer->m_AfterUse;
    m_broken = washer && washer->BrokenEffect && washer->BrokenEffect->ActiveSelf();
    if (engine::GameObject* sign = Part("BrokenEffect")) m_signHome = sign->GetTransform()->LocalPosition();
}

void WashFeel::Update() {
    const auto* washer = GetGameObject()->GetComponent<DishwasherItem>();
    if (!washer) return;
    const float dt = engine::DeltaTime();
    m_time += dt;
    // The lock ring goes with the lock: bought, the drum shows no empty track.
    if (engine::GameObject* lockBar = washer->lockBar.Get(); lockBar && !washer->m_Islock)
        lockBar->SetActive(false);

    const bool washing = washer->washing && !washer->m_AfterUse;
    if (washing != m_washing) AudioMgr::PlayCue(AudioMgr::SoundIndex::Door);
    m_washing = washing;
    if (engine::GameObject* ring = washer->useBar.Get()) ring->SetActive(washing);
    if (engine::GameObject* drum = Part("Door/Drum")) {
        drum->SetActive(washing);
        if (washing) Turn();
    }

    ShowDone(washer->m_AfterUse);

    const bool broken = washer->BrokenEffect && washer->BrokenEffect->ActiveInHierarchy();
    if (broken && !m_broken) {
        AudioMgr::PlayCue(AudioMgr::SoundIndex::Alarm);
        // Above the sign, and pulled towards the middle of the row so that it stays on the screen.
        const float inward = -0.5f * GetTransform()->LocalPosition().x;
        PopNotice::ShowOnce(kTipKey, *GetTransform(), kTipText, m_signHome + glm::vec3(inward, 0.9f, -0.1f),
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), TipLook(quad, plate, 0.17f));
    }
    if (!broken && m_broken) {
        if (engine::GameObject* sign = washer->BrokenEffect.Get())
            sign->GetTransform()->SetLocalPosition(m_signHome);
    }
    m_broken = broken;
    if (broken) Shake();
}

void WashFeel::ShowDone(bool done) {
    engine::GameObject* badge = Part("DoneBadge");
    engine::GameObject* body = Part("Body");
    if (done != m_done) {
        m_done = done;
        m_doneAge = 0.0f;
        if (badge) badge->SetActive(done);
        if (body) body->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    }
    if (!done) return;
    m_doneAge += engine::DeltaTime();
    // The machine hops once: a stretch up and a squash back, over in kBounceSeconds.
    if (body) {
        const float k = std::min(1.0f, m_doneAge / kBounceSeconds);
        const float hop = std::sin(k * 2.0f * kPi) * (1.0f - k);
        body->GetTransform()->SetLocalScale(glm::vec3(1.0f - 0.05f * hop, 1.0f + 0.08f * hop, 1.0f));
    }
    if (badge) badge->GetTransform()->SetLocalScale(glm::vec3(DoneBadgeScale(m_doneAge)));
}

void WashFeel::Turn() {
    engine::GameObject* drum = Part("Door/Drum");
    if (engine::GameObject* swirl = Part("Door/Drum/Swirl"))
        swirl->GetTransform()->SetLocalEulerAngles(
            glm::vec3(0.0f, 0.0f, -std::fmod(360.0f * kDrumTurnsPerSecond * m_time, 360.0f)));
    // Bubbles rise through the window and start again at the bottom, each at its own pace and sway.
    for (int i = 0; drum && i < drum->ChildCount(); ++i) {
        engine::GameObject* bubble = drum->Child(i);
        if (bubble->Name().rfind("Bubble", 0) != 0) continue;
        const float speed = 0.5f + 0.17f * static_cast<float>(i % 3);
        const float y = std::fmod(m_time * speed + 0.37f * static_cast<float>(i), 1.0f);
        const float x = (static_cast<float>(i % 4) - 1.5f) * 0.14f + 0.04f * std::sin(m_time * 5.0f + i);
        bubble->GetTransform()->SetLocalPosition(glm::vec3(x, -0.24f + 0.48f * y, -0.01f));
    }
}

void WashFeel::OnPointerClick(engine::PointerEventData& /*data*/) {
    const auto* washer = GetGameObject()->GetComponent<DishwasherItem>();
    // The washer has answered this tap already: a misfit load restarts its error shake with no breakdown
    // to blame.
    const auto* animator = GetGameObject()->GetComponent<engine::Animator>();
    if (washer && !washer->OnMalfunction && animator && animator->CurrentState() == kErrorState &&
        animator->NormalizedTime() <= 0.0f)
        SayWrongWasher();
    // The same test the repair makes: a shown breakdown whose price the gold does not cover.
    if (!washer || !washer->OnMalfunction || washer->m_AfterUse || !m_broken) return;
    if (GameData::GoldNum() >= washer->MaintainNum) return;
    m_refused = 0.4f;
    AudioMgr::PlayCue(AudioMgr::SoundIndex::Refusal);
    AudioMgr::SuccessHaptic();
}

void WashFeel::SayWrongWasher() {
    const auto* washer = GetGameObject()->GetComponent<DishwasherItem>();
    const BasketItem* basket = washer && washer->play ? washer->play->m_WashSelectBasket() : nullptr;
    if (!basket || !basket->m_ItemData) return;
    AudioMgr::PlayCue(AudioMgr::SoundIndex::Refusal);
    PopNotice::Look look;
    look.quad = quad;
    look.plate = plate;
    look.color = ui::colors::Red;
    look.size = 0.24f;
    look.chars = 17;
    look.seconds = kWrongWasherSeconds;
    const std::string words =
        std::string("Needs a ") + WasherColorWord(basket->m_ItemData->WashColor()) + " washer";
    // On the door, in front of everything the washer shows.
    const glm::vec3 at(0.0f, 0.1f, -layout::kWasherSize.z * 0.5f - 0.35f);
    PopNotice::Show(*GetTransform(), "WrongWasher", words, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), look);
}

void WashFeel::Shake() {
    // Every 1.2 s the sign jolts for a third of a second and it breathes in between; the error light
    // blinks twice a second.
    const float cycle = std::fmod(m_time, 1.2f);
    if (engine::GameObject* sign = Part("BrokenEffect")) {
        float amount = cycle < 0.35f ? (1.0f - cycle / 0.35f) : 0.0f;
        if (m_refused > 0.0f) {
            m_refused = std::max(0.0f, m_refused - engine::DeltaTime());
            amount = 2.0f * m_refused / 0.4f;  // a refusal shakes twice as hard
        }
        const float jolt = 0.07f * amount * std::sin(m_time * 2.0f * kPi * 9.0f);
        sign->GetTransform()->SetLocalPosition(m_signHome + glm::vec3(jolt, 0.0f, 0.0f));
        const float pulse = 1.0f + 0.07f * std::sin(m_time * 2.0f * kPi * 1.5f);
        sign->GetTransform()->SetLocalScale(glm::vec3(pulse));
    }
    // The sign flashes from deep red to bright red twice a second (the error light stays the refused
    // repair's own signal).
    const float beat = 0.5f + 0.5f * std::cos(m_time * 2.0f * kPi * 2.0f);
    build::SetColor(Part("BrokenEffect/Warning"), build::colors::DangerFlash(beat * beat));
}

}  // namespace content
