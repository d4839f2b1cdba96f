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
    const float phase = 1.0f - m_left / kSeconds;
    // Only ever larger than at rest, so the collider under the finger never slips away from it.
    m_written = m_rest * (1.0f + kGrowth * std::sin(phase * 3.14159265f));
    if (!Punching()) m_written = m_rest;
    t->SetLocalScale(m_written);
}

}  // namespace content
