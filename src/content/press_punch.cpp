#include "content/press_punch.h"

#include <cmath>

#include "audio/audio_mgr.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace content {

void PressPunch::OnPointerDown(engine::PointerEventData& /*data*/) {
    engine::Transform* t = GetTransform();
    // A press during a punch starts it again from the scale it rests at, not from the punched one.
    if (!Punching()) m_rest = t->LocalScale();
    m_left = kSeconds;
    AudioMgr::PlayCue(AudioMgr::SoundIndex::Tap);
}

void PressPunch::Update() {
    if (!Punching()) return;
    engine::Transform* t = GetTransform();
    // Something else set the scale meanwhile (a rail placing its basket): that scale is the one to keep.
    if (t->LocalScale() != m_written && m_left < kSeconds) {
        m_left = 0.0f;
        return;
    }
    m_left = std::max(0.0f, m_left - engine::DeltaTime());
    const float age = kSeconds - m_left;
    float k;
    if (age < kDownSeconds) {
        k = 1.0f - (1.0f - kSquash) * age / kDownSeconds;
    } else {
        // Ease out with a little overshoot ("back"), so it lands with a bounce.
        const float u = (age - kDownSeconds) / kBackSeconds - 1.0f;
        constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
        k = kSquash + (1.0f - kSquash) * (1.0f + c3 * u * u * u + c1 * u * u);
    }
    m_written = m_rest * k;
    if (!Punching()) m_written = m_rest;
    t->SetLocalScale(m_written);
}

}  // namespace content
