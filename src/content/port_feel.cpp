/*
 * Shows what happens at a sterilizer port by watching its SterilizerItem each frame and changing
 * only looks and sound. Start records the resting places and the ring's colour, which the later
 * effects are measured from and return to. Update then handles refused collections, the done badge
 * and the broken sign in that order, the first and last by comparing with what it saw the frame
 * before. The ring's colour is shared by the refusal and the broken state, so the order of those
 * steps matters.
 */
#include "content/port_feel.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_mgr.h"
#include "content/build_util.h"
#include "content/done_badge.h"
#include "content/lock_feel.h"
#include "content/pop_notice.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "stations/sterilizer_item.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265f;

engine::Transform* Ring(engine::GameObject& port) {
    return port.GetTransform()->Find("Ring");
}

engine::Material* RingMaterial(engine::GameObject& port) {
    engine::Transform* ring = Ring(port);
    return build::FirstMaterial(ring ? ring->Owner() : nullptr);
}

}  // namespace

void PortFeel::Start() {
    const auto* port = GetGameObject()->GetComponent<SterilizerItem>();
    if (port && port->BrokenObj) m_home = port->BrokenObj->GetTransform()->LocalPosition();
    if (engine::Material* ring = RingMaterial(*GetGameObject())) m_ringColor = ring->GetColor("_Color");
    if (engine::Transform* ring = Ring(*GetGameObject())) m_ringHome = ring->LocalPosition();
    // Counting starts from the present total, so refusals made before this point are not played.
    if (port) m_refusals = port->refusedCollections;
}

void PortFeel::Refuse() {
    m_refusedLeft = LockFeel::kShakeSeconds;
    SetRingColor(LockFeel::kRefusedColor);
    AudioMgr::PlayCue(AudioMgr::SoundIndex::Refusal);
    AudioMgr::SuccessHaptic();
}

void PortFeel::ShakeRing() {
    // Time is taken off first, so on the last step the swing is 0: the ring lands exactly on its
    // home and gets its resting colour back in the same frame.
    m_refusedLeft = std::max(0.0f, m_refusedLeft - engine::DeltaTime());
    engine::Transform* ring = Ring(*GetGameObject());
    if (!ring) return;
    const float swing = m_refusedLeft > 0.0f ? LockFeel::RefusalSwing(m_refusedLeft) : 0.0f;
    ring->SetLocalPosition(m_ringHome + glm::vec3(0.12f * swing, 0.0f, 0.0f));
    if (m_refusedLeft <= 0.0f) SetRingColor(m_ringColor);
}

void PortFeel::SetRingColor(glm::vec4 color) {
    // The port's own copy of the ring material: the game makes it per port when it starts.
    if (engine::Material* ring = RingMaterial(*GetGameObject())) ring->SetColor("_Color", color);
}

void PortFeel::ShowDone(bool done) {
    engine::Transform* badge = GetTransform()->Find("DoneBadge");
    // Only a change switches the badge on or off and restarts its age, so its scale animation
    // plays from the beginning for each finished piece.
    if (done != m_done) {
        m_done = done;
        m_doneAge = 0.0f;
        if (badge) badge->Owner()->SetActive(done);
    }
    if (!done || !badge) return;
    m_doneAge += engine::DeltaTime();
    badge->SetLocalScale(glm::vec3(DoneBadgeScale(m_doneAge)));
}

void PortFeel::Update() {
    const auto* port = GetGameObject()->GetComponent<SterilizerItem>();
    // A press runs the port twice (down, then enter): one refusal a frame however often it was refused.
    if (port && port->refusedCollections != m_refusals) {
        // A count going from 3 to 5 plays one refusal; a count that drops is just taken over in
        // silence.
        if (port->refusedCollections > m_refusals) Refuse();
        m_refusals = port->refusedCollections;
    }
    if (m_refusedLeft > 0.0f) ShakeRing();
    // One badge a piece: on the port that holds its dish.
    if (port) ShowDone(port->m_AfterUse && !port->OnBroke && port->dishItem);
    engine::GameObject* sign = port ? port->BrokenObj.Get() : nullptr;
    // A port without a sign stops here, after its refusals and badge have been served.
    if (!sign) return;
    // Broken is read from the sign being visible, not from the port's OnBroke.
    const bool broken = sign->ActiveInHierarchy();
    if (broken != m_broken) {
        if (broken) {
            AudioMgr::PlayCue(AudioMgr::SoundIndex::Alarm);
            PopNotice::ShowOnce(kTipKey, *GetTransform(), kTipText, m_home + glm::vec3(0.0f, 1.1f, 0.0f),
                                sign->GetTransform()->LocalRotation(), TipLook(quad, plate, 0.3f));
        }
        SetRingColor(broken ? kBrokenRing : m_ringColor);
        if (!broken) {
            // The last beat may have left the sign shifted or swollen, so it is put back at rest
            // for the next time.
            sign->GetTransform()->SetLocalPosition(m_home);
            sign->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        }
        m_broken = broken;
        m_time = 0.0f;
    }
    if (!broken) return;
    m_time += engine::DeltaTime();
    // A jolt each second, as the countdown ticks, and a heartbeat swell in between.
    const float tick = std::fmod(m_time, 1.0f);
    // Falls from 1 to 0 over the first 0.3 s of each second, then stays 0, leaving the sign still
    // at home. The sine makes three full swings in that time: at 0.025 s amount is about 0.92 and
    // the jolt about 0.073, while at 0.15 s the scale is 1.06.
    const float amount = tick < 0.3f ? 1.0f - tick / 0.3f : 0.0f;
    const float jolt = 0.08f * amount * std::sin(tick * 2.0f * kPi * 10.0f);
    sign->GetTransform()->SetLocalPosition(m_home + glm::vec3(jolt, 0.0f, 0.0f));
    sign->GetTransform()->SetLocalScale(glm::vec3(1.0f + 0.12f * amount));
    // The warning flashes from deep red to bright red with the same beat.
    engine::Transform* disc = sign->GetTransform()->Find("Warning");
    build::SetColor(disc ? disc->Owner() : nullptr, build::colors::DangerFlash(amount));
}

}  // namespace content
