/*
 * Plays keyframe clips on objects. Play picks a state and Bind resolves each track's path to a
 * target, then Advance moves the clock and Write samples every bound track and applies the value.
 * Animators register in Awake, and AnimatorSystem advances the active ones in the Animate phase,
 * dropping handles whose animator is gone. Bindings point into the current clip's tracks, so
 * m_clip and m_bindings have to change together.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace engine {

// Times outside the keys hold the nearest end value; nothing is extrapolated. With keys 10 at 0 s
// and 20 at 2 s, time 0.5 gives 12.5 and time 3 gives 20.
glm::vec4 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key strictly later than time. The two returns above guarantee that it exists and
    // has a predecessor; the search needs the keys in time order.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    if (property == TrackProperty::Active) return prev->value;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (time - prev->time) / span : 1.0f;
    return glm::mix(prev->value, next->value, f);
}

// ----------------------------------------------------------------------------------------------- Animator

Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other),
      m_states(other.m_states),
      m_defaultState(other.m_defaultState),
      m_resolver(other.m_resolver),
      m_speed(other.m_speed) {}

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    // Refusing null here lets Play use a found clip unchecked. Adding an existing name replaces
    // its clip, but an animator already playing the old one keeps it until the next Play.
    if (!clip) return;
    m_states[std::move(name)] = std::move(clip);
}

void Animator::Play(std::string_view state) {
    Play(state, 0, 0.0f);
}

void Animator::Play(std::string_view state, int /*layer*/, float normalizedTime) {
    auto it = m_states.find(state);
    if (it == m_states.end()) {
        const GameObject* go = GetGameObject();
        log::Error("Animator state '" + std::string(state) + "' does not exist on " +
                   (go ? go->Name() : "?"));
        return;
    }
    // Replaying the same state keeps its bindings and only rewinds. The clip is compared too,
    // because AddState may have put another one under the same name.
    if (m_current != state || m_clip != it->second) {
        m_current = it->first;
        m_clip = it->second;
        Bind();
    }
    const float length = std::max(m_clip->length, 0.0f);
    m_time = m_clip->loop ? normalizedTime * length : std::clamp(normalizedTime, 0.0f, 1.0f) * length;
    // Without this, a clip that had reached its end would stay frozen when played again.
    m_settled = false;
}

void Animator::Bind() {
    // Targets are found once per state change, so a steady frame does no path look-ups.
    m_bindings.clear();
    GameObject* self = GetGameObject();
    if (!self || !m_clip) return;
    for (const AnimationTrack& track : m_clip->tracks) {
        GameObject* target = track.path.empty() ? self : self->Find(track.path);
        if (!target) {
            log::Error("Animator state '" + m_current + "' on " + self->Name() + ": no child '" + track.path +
                       "'");
            // Only this track is lost; the rest of the clip still plays.
            continue;
        }
        m_bindings.push_back({&track, Ref<GameObject>(target)});
    }
}

bool Animator::IsLooping() const {
    return m_clip && m_clip->loop;
}

float Animator::NormalizedTime() const {
    // A clip without length counts as finished (1), no clip as not started (0); both avoid
    // dividing by zero.
    if (!m_clip || m_clip->length <= 0.0f) return m_clip ? 1.0f : 0.0f;
    return m_time / m_clip->length;
}

void Animator::Awake() {
    if (Engine* e = Engine::TryGet()) e->Animators().Register(this);
}

void Animator::Start() {
    // A state chosen before Start, for example from another component's Awake, wins over the
    // default.
    if (!m_clip && !m_defaultState.empty()) Play(m_defaultState);
}

void Animator::Sample() {
    if (!m_clip) return;
    const float length = m_clip->length;
    float t = m_time;
    if (m_clip->loop && length > 0.0f) {
        // Wraps a local copy so that m_time goes on counting loops. fmod keeps the sign: with
        // length 2, a time of -0.5 stays -0.5 and is lifted to 1.5.
        t = std::fmod(t, length);
        if (t < 0.0f) t += length;
    }
    Write(t);
}

// A clamped clip of zero length settles on its first step at any non-zero speed. At speed 0
// nothing settles, so the same pose is written every frame.
void Animator::Advance(float dt) {
    if (!m_clip || m_settled) return;
    const float length = std::max(m_clip->length, 0.0f);
    m_time += dt * m_speed;
    if (!m_clip->loop) {
        // Sixty steps of 1/60 s come to 0.9999997 s: a clip of a whole number of frames ends on its last one.
        constexpr float kSlack = 1e-4f;
        if (m_speed > 0.0f && m_time > length - kSlack) m_time = length;
        if (m_speed < 0.0f && m_time < kSlack) m_time = 0.0f;
        m_time = std::clamp(m_time, 0.0f, length);
        // At the end it runs towards: the pose is written once more and then left alone.
        m_settled = (m_speed > 0.0f && m_time >= length) || (m_speed < 0.0f && m_time <= 0.0f);
    }
    Sample();
}

void Animator::Write(float clipTime) {
    for (const Binding& b : m_bindings) {
        GameObject* go = b.target.Get();
        // The target may have been destroyed since Bind.
        if (!go) continue;
        const AnimationTrack& track = *b.track;
        const glm::vec4 v = track.Sample(clipTime);
        Transform* t = go->GetTransform();
        switch (track.property) {
            case TrackProperty::LocalPosition:
                t->SetLocalPosition(glm::vec3(v));
                break;
            case TrackProperty::LocalRotation:
                t->SetLocalEulerAngles(glm::vec3(v));
                break;
            case TrackProperty::LocalScale:
                t->SetLocalScale(glm::vec3(v));
                break;
            case TrackProperty::Active:
                go->SetActive(v.x > 0.5f);
                break;
            case TrackProperty::MaterialFloat:
            case TrackProperty::MaterialColor: {
                // Asked on every write, not cached in the binding, so a renderer may change its
                // material while the clip plays.
                Material* m = m_resolver ? m_resolver(*go) : nullptr;
                if (!m) break;
                if (track.property == TrackProperty::MaterialFloat)
                    m->SetFloat(track.materialProperty, v.x);
                else
                    m->SetColor(track.materialProperty, v);
                break;
            }
        }
    }
}

// ----------------------------------------------------------------------------------------- AnimatorSystem

AnimatorSystem::AnimatorSystem(Engine& engine) : m_world(engine.GetWorld()) {
    m_animators.reserve(64);
    m_world.AddSystem(this);
}

AnimatorSystem::~AnimatorSystem() = default;

void AnimatorSystem::Register(Animator* animator) {
    m_animators.push_back(Ref<Animator>(animator));
}

// A clamped state that has settled no longer counts, since IsPlaying is false from then on.
bool AnimatorSystem::AnyEnding() const {
    for (const Ref<Animator>& r : m_animators)
        if (const Animator* a = r.Get(); a && a->IsActiveAndEnabled() && a->IsPlaying() && !a->IsLooping())
            return true;
    return false;
}

// Appends without clearing out, so the caller decides whether to start from an empty list.
void AnimatorSystem::LoopingObjects(std::vector<const GameObject*>& out) const {
    for (const Ref<Animator>& r : m_animators)
        if (const Animator* a = r.Get(); a && a->IsActiveAndEnabled() && a->IsLooping())
            out.push_back(a->GetGameObject());
}

void AnimatorSystem::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Animate || m_animators.empty()) return;
    const float dt = m_world.Time().deltaTime;
    bool stale = false;
    // Advancing may activate objects whose animators then register. Indexing survives the vector
    // growing, and the fixed count leaves newcomers for the next frame.
    const size_t count = m_animators.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = m_animators[i].Get();
        if (!a) {
            stale = true;
            continue;
        }
        if (a->IsActiveAndEnabled()) a->Advance(dt);
    }
    // Removal waits until the loop is over, so no index shifts under it.
    if (stale)
        m_animators.erase(
            std::remove_if(m_animators.begin(), m_animators.end(), [](const Ref<Animator>& r) { return !r; }),
            m_animators.end());
}

}  // namespace engine
