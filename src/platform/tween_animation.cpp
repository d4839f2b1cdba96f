/*
 * Drives one object's position or scale with a tween built from the authored values. Awake records
 * the starting pose, and both the relative end value and Restart work from that record, so it has
 * to exist before anything plays. Only the tween handle in m_tween links this component to the
 * running motion.
 */
#include "platform/tween_animation.h"

#include "platform/game_object.h"

namespace engine {

// m_start, m_captured and m_tween are left at their defaults, so a copy records its own pose. A
// new authored field must be added here too, or copies fall back to its default.
TweenAnimation::TweenAnimation(const TweenAnimation& other)
    : Cloneable<TweenAnimation>(other),
      type(other.type),
      endValue(other.endValue),
      relative(other.relative),
      duration(other.duration),
      delay(other.delay),
      ease(other.ease),
      loops(other.loops),
      loopType(other.loopType),
      autoPlay(other.autoPlay) {}

glm::vec3 TweenAnimation::StartValue() const {
    const Transform* t = GetTransform();
    switch (type) {
        case Type::LocalMove:
            return t->LocalPosition();
        case Type::Move:
            return t->Position();
        case Type::Scale:
            return t->LocalScale();
    }
    return glm::vec3(0.0f);
}

void TweenAnimation::Awake() {
    m_start = StartValue();
    m_captured = true;
}

void TweenAnimation::Start() {
    if (autoPlay) Play();
}

void TweenAnimation::OnDestroy() {
    m_tween.Kill();
}

void TweenAnimation::Play() {
    Transform* t = GetTransform();
    // Added to the recorded start, not the current value, so replays don't drift: start 1 with
    // endValue 0.2 ends at 1.2 each time.
    const glm::vec3 end = relative ? m_start + endValue : endValue;
    switch (type) {
        case Type::LocalMove:
            m_tween = DoLocalMove(t, end, duration);
            break;
        case Type::Move:
            m_tween = DoMove(t, end, duration);
            break;
        case Type::Scale:
            m_tween = DoScale(t, end, duration);
            break;
    }
    m_tween.SetEase(ease).SetLoops(loops, loopType).SetDelay(delay);
}

void TweenAnimation::Restart() {
    m_tween.Kill();
    if (!m_captured) Awake();  // restarted before its object was ever active
    Transform* t = GetTransform();
    // m_start is in local or world space depending on type, so these cases must match those in
    // StartValue.
    switch (type) {
        case Type::LocalMove:
            t->SetLocalPosition(m_start);
            break;
        case Type::Move:
            t->SetPosition(m_start);
            break;
        case Type::Scale:
            t->SetLocalScale(m_start);
            break;
    }
    Play();
}

void TweenAnimation::Stop() {
    m_tween.Kill();
}

}  // namespace engine
