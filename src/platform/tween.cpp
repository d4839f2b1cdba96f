/*
 * Animates transforms over time: setters hand back small handles, while the tween state lives in
 * reusable slots of one manager. Making a tween fills a slot and appends it to a run list; each
 * Animate phase walks that list in creation order, waits out the delay, captures the start value,
 * applies the eased value and retires tweens that end. Handles and the run list name a slot by
 * index and generation, so anything left over from an earlier use of a slot finds nothing. User
 * callbacks run in the middle of these walks, which shapes the order of steps throughout.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/log.h"

namespace engine {

namespace {
// Elapsed times are sums of single-precision frame steps (sixty steps of 1/60 s come to 0.9999997 s):
// a tween of a whole number of frames must end on its last frame, not one later.
constexpr float kSlack = 1e-4f;
}  // namespace

// Maps linear progress to eased progress. The result may leave [0, 1]: OutBack at t = 0.5 gives
// about 1.09, so a move passes its target and comes back. Code that uses the result must cope with
// values above 1.
float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Two half-parabolas meeting at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutSine:
            // The cosine falls from 1 to -1 over the half turn; this flips and rescales it to run
            // from 0 to 1.
            return 0.5f * (1.0f - std::cos(t * 3.14159265f));
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            const float u = t - 1.0f;
            return 1.0f + (c1 + 1.0f) * u * u * u + c1 * u * u;
        }
    }
    return t;
}

// ------------------------------------------------------------------------------------------------ Tween

Tween& Tween::SetEase(Ease ease) {
    // The slot is looked up on every call rather than kept as a pointer, because a new tween can
    // grow m_tweens and move all the entries.
    if (auto* d = m_manager ? m_manager->Find(m_index, m_generation) : nullptr) d->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* d = m_manager ? m_manager->Find(m_index, m_generation) : nullptr) {
        // Any negative count becomes -1, the endless mark tested elsewhere as loops < 0; 0 is
        // raised to a single play.
        d->loops = loops < 0 ? -1 : std::max(1, loops);
        d->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Once the tween has started its delay is spent, so a later call changes nothing. Calling
    // twice before that replaces the delay, it does not add to it.
    if (auto* d = m_manager ? m_manager->Find(m_index, m_generation) : nullptr)
        if (!d->started) d->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* d = m_manager ? m_manager->Find(m_index, m_generation) : nullptr)
        d->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    return m_manager && m_manager->Find(m_index, m_generation);
}

void Tween::Kill() {
    if (IsActive()) m_manager->Finish(m_index, false);
}

void Tween::Complete(bool withCallbacks) {
    if (IsActive()) m_manager->CompleteOne(m_index, withCallbacks);
}

// ----------------------------------------------------------------------------------------- TweenManager

TweenManager::TweenManager(Engine& engine) : m_world(engine.GetWorld()) {
    // Room for 256, not a limit: past that the vectors grow and references into them go stale.
    m_tweens.reserve(256);
    m_active.reserve(256);
    m_world.AddSystem(this);
}

TweenManager::~TweenManager() = default;

// Turns an index and generation into live state, or null. Generations start at 1, so the 0 of a
// default handle matches no fresh slot. The pointer holds only until the next tween is made.
TweenManager::Data* TweenManager::Find(uint32_t index, uint32_t generation) {
    if (index >= m_tweens.size()) return nullptr;
    Data& d = m_tweens[index];
    return d.alive && d.generation == generation ? &d : nullptr;
}

// Claims a slot and queues it. The start value is not read here but in Begin, so set-up calls and
// any delay come first. A null or dead target gives an empty handle on which chained calls do
// nothing.
Tween TweenManager::Make(Kind kind, Transform* target, glm::vec3 to, float duration) {
    if (!target || !target->Owner()->IsAlive()) {
        log::Error("A tween was given no live target; it does nothing");
        return {};
    }
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_tweens.size());
        m_tweens.emplace_back();
    }
    Data& d = m_tweens[index];
    // Keep the slot's generation and its path's memory: a steady stream of shakes then allocates nothing.
    const uint32_t generation = d.generation;
    // The path's buffer is moved out before the slot is reset to defaults and put back after;
    // clear() empties it but keeps its capacity.
    std::vector<glm::vec3> path = std::move(d.path);
    path.clear();
    d = Data{};
    d.generation = generation;
    d.path = std::move(path);
    d.alive = true;
    d.kind = kind;
    d.target = Ref<GameObject>(target->Owner());
    d.to = to;
    d.duration = std::max(0.0f, duration);
    // The generation goes into the list too: if this slot is freed and reused before the list is
    // pruned, the old entry no longer matches and the new tween is not advanced twice.
    m_active.push_back({index, generation});
    return Tween(this, index, generation);
}

Tween TweenManager::Move(Transform* target, glm::vec3 worldEnd, float duration) {
    return Make(Kind::Move, target, worldEnd, duration);
}

Tween TweenManager::LocalMove(Transform* target, glm::vec3 localEnd, float duration) {
    return Make(Kind::LocalMove, target, localEnd, duration);
}

Tween TweenManager::LocalMoveAxis(Transform* target, int axis, float end, float duration) {
    glm::vec3 to(0.0f);
    // An axis outside 0 to 2 is pulled to the nearest valid one, so the indexing below stays in
    // range.
    axis = std::clamp(axis, 0, 2);
    to[axis] = end;
    Tween t = Make(Kind::LocalAxis, target, to, duration);
    // Null when Make refused the target; the empty handle is then returned as it is.
    if (Data* d = Find(t.m_index, t.m_generation)) d->axis = axis;
    return t;
}

Tween TweenManager::Scale(Transform* target, glm::vec3 end, float duration) {
    return Make(Kind::Scale, target, end, duration);
}

Tween TweenManager::Jump(Transform* target, glm::vec3 end, float jumpPower, int numJumps, float duration,
                         bool local) {
    Tween t = Make(local ? Kind::LocalJump : Kind::Jump, target, end, duration);
    if (Data* d = Find(t.m_index, t.m_generation)) {
        d->jumpPower = jumpPower;
        d->jumps = std::max(1, numJumps);
    }
    return t;
}

Tween TweenManager::ShakePosition(Transform* target, float duration, glm::vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    // The strength travels in the slot's end value, as a shake has no end point of its own; Begin
    // reads it back from there.
    Tween t = Make(Kind::Shake, target, strength, duration);
    if (Data* d = Find(t.m_index, t.m_generation)) {
        d->ease = Ease::Linear;
        d->vibrato = std::max(1, vibrato);
        d->randomness = std::clamp(randomness, 0.0f, 180.0f);
        d->fadeOut = fadeOut;
    }
    return t;
}

// Captures the start value at the moment motion begins, so whatever moved the object during the
// delay is respected. Position, local position or local scale is read to match what Apply will
// write for the same kind.
void TweenManager::Begin(Data& d, Transform& t) {
    d.started = true;
    switch (d.kind) {
        case Kind::Move:
        case Kind::Jump:
            d.from = t.Position();
            break;
        case Kind::LocalMove:
        case Kind::LocalAxis:
        case Kind::LocalJump:
            d.from = t.LocalPosition();
            break;
        case Kind::Scale:
            d.from = t.LocalScale();
            break;
        case Kind::Shake: {
            d.from = t.LocalPosition();
            // The whole path is drawn now, so the shake's draws from the generator happen at one moment.
            Random& random = Engine::Get().GetRandom();
            const glm::vec3 strength = d.to;
            // One segment per oscillation, at least two so that there is a point between the
            // resting ends. With vibrato 10 over 0.5 s that is 5 segments and 6 points.
            const int segments = std::max(2, static_cast<int>(std::lround(d.vibrato * d.duration)));
            const float randomness = glm::radians(d.randomness);
            const bool fadeOut = d.fadeOut;
            // All points start at zero and the loop fills only 1 to segments - 1, so the first and
            // last stay zero and the shake begins and ends at the start position.
            d.path.assign(static_cast<size_t>(segments) + 1, glm::vec3(0.0f));
            glm::vec3 dir(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
            // A draw too close to zero cannot be normalized, so the x axis stands in.
            dir = glm::length(dir) > 1e-4f ? glm::normalize(dir) : glm::vec3(1, 0, 0);
            for (int k = 1; k < segments; ++k) {
                dir = -dir;
                glm::vec3 pick(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                               random.Range(-1.0f, 1.0f));
                const float angle = random.Range(-randomness, randomness);
                const glm::vec3 axis = glm::cross(dir, pick);
                // The cross product is perpendicular to dir, so the turn strays from the exact
                // reversal by the full angle. If pick is nearly parallel to dir there is no usable
                // axis and the plain reversal is kept.
                if (glm::length(axis) > 1e-4f) dir = glm::angleAxis(angle, glm::normalize(axis)) * dir;
                // With 5 segments the fading amplitudes are 0.8, 0.6, 0.4 and 0.2.
                const float amplitude = fadeOut ? 1.0f - static_cast<float>(k) / segments : 1.0f;
                d.path[k] = dir * strength * amplitude;
            }
            break;
        }
    }
}

// Writes the value for a progress within the current loop; backwards mirrors the progress before
// easing, so a returning Yoyo loop retraces the same curve in reverse.
void TweenManager::Apply(Data& d, Transform& t, float progress, bool backwards) {
    const float u = backwards ? 1.0f - progress : progress;
    // Shakes step along their path directly and never reach Evaluate, so setting an ease on one
    // has no effect.
    if (d.kind == Kind::Shake) {
        const int segments = static_cast<int>(d.path.size()) - 1;
        if (segments < 1) return;
        const float x = std::clamp(u, 0.0f, 1.0f) * segments;
        // At progress 1 with 5 segments x is 5; holding k at 4 keeps k + 1 inside the path and
        // blends fully to its last point.
        const int k = std::min(static_cast<int>(x), segments - 1);
        t.SetLocalPosition(d.from + glm::mix(d.path[k], d.path[k + 1], x - k));
        return;
    }
    const float e = Evaluate(d.ease, u);
    switch (d.kind) {
        case Kind::Move:
            t.SetPosition(glm::mix(d.from, d.to, e));
            break;
        case Kind::LocalMove:
            t.SetLocalPosition(glm::mix(d.from, d.to, e));
            break;
        case Kind::LocalAxis: {
            // The current position is read back and one component replaced, so tweens on different
            // axes of the same object can run together.
            glm::vec3 p = t.LocalPosition();
            p[d.axis] = d.from[d.axis] + (d.to[d.axis] - d.from[d.axis]) * e;
            t.SetLocalPosition(p);
            break;
        }
        case Kind::Scale:
            t.SetLocalScale(glm::mix(d.from, d.to, e));
            break;
        case Kind::Jump:
        case Kind::LocalJump: {
            glm::vec3 p = glm::mix(d.from, d.to, e);
            // The clamp keeps an overshooting ease from starting an extra hop. With 2 jumps, e =
            // 0.25 is halfway through the first arc and adds exactly jumpPower; e = 0.5 is the
            // landing between them and adds nothing.
            const float arcs = std::clamp(e, 0.0f, 1.0f) * d.jumps;
            const float within = arcs - std::floor(arcs);
            if (arcs < d.jumps) p.y += d.jumpPower * 4.0f * within * (1.0f - within);
            if (d.kind == Kind::Jump)
                t.SetPosition(p);
            else
                t.SetLocalPosition(p);
            break;
        }
        case Kind::Shake:
            break;
    }
}

bool TweenManager::Advance(Data& d, Transform& t, float dt) {
    if (!d.started) {
        if (d.delay > 0.0f) {
            d.delay -= dt;
            if (d.delay > kSlack) return false;
            // Time left over from the delay goes into the motion: a delay of 0.010 s and a step of
            // 0.016 s leave 0.006 s to play.
            dt = std::max(0.0f, -d.delay);
            d.delay = 0.0f;
        }
        Begin(d, t);
    }
    if (d.duration <= 0.0f) {
        // Without a duration there is no progress to divide out, so the end value is set and the
        // tween finishes at once, even when its loops are endless. A Yoyo with an even count ends
        // back at its start.
        Apply(d, t, 1.0f, d.loopType == LoopType::Yoyo && d.loops > 0 && (d.loops - 1) % 2 == 1);
        return true;
    }
    d.elapsed += dt;
    // One long step may cover several loops: with 3 loops of 0.5 s and 1.2 s elapsed, two are
    // counted off and the third stands at 0.2 s, progress 0.4.
    while (d.elapsed + kSlack >= d.duration) {
        if (d.loops >= 0 && d.loopsDone + 1 >= d.loops) {
            Apply(d, t, 1.0f, d.loopType == LoopType::Yoyo && d.loopsDone % 2 == 1);
            return true;
        }
        ++d.loopsDone;
        // The slack can close a loop slightly early, which would otherwise leave a small negative
        // time.
        d.elapsed = std::max(0.0f, d.elapsed - d.duration);
    }
    Apply(d, t, d.elapsed / d.duration, d.loopType == LoopType::Yoyo && d.loopsDone % 2 == 1);
    return false;
}

// Retires a slot. Raising the generation before the callback makes existing handles stale, so a
// callback that kills or completes its own tween does nothing.
void TweenManager::Finish(uint32_t index, bool runCallback) {
    Data& d = m_tweens[index];
    if (!d.alive) return;
    d.alive = false;
    ++d.generation;
    d.target.Reset();
    // Moved to a local because the callback may reuse this very slot, already on the free list by
    // then, and d may dangle once m_tweens grows.
    std::function<void()> callback = std::move(d.onComplete);
    d.onComplete = nullptr;
    m_free.push_back(index);
    // Last: the callback may make tweens (m_tweens moves) or kill others.
    if (runCallback && callback) callback();
}

void TweenManager::CompleteOne(uint32_t index, bool withCallback) {
    Data& d = m_tweens[index];
    if (d.loops < 0) return;  // an endless loop has no end to jump to
    GameObject* go = d.target.Get();
    if (!go) {
        Finish(index, false);
        return;
    }
    Transform& t = *go->GetTransform();
    // A tween still in its delay needs its start value captured first; an even Yoyo count ends on
    // that value.
    if (!d.started) Begin(d, t);
    Apply(d, t, 1.0f, d.loopType == LoopType::Yoyo && (d.loops - 1) % 2 == 1);
    Finish(index, withCallback);
}

bool TweenManager::AnyEnding() const {
    for (const Slot& s : m_active) {
        const Data& d = m_tweens[s.index];
        if (d.alive && d.generation == s.generation && d.loops >= 0) return true;
    }
    return false;
}

void TweenManager::EndlessTargets(std::vector<const GameObject*>& out) const {
    for (const Slot& s : m_active) {
        const Data& d = m_tweens[s.index];
        // An object moved by several endless loops is appended once for each of them.
        if (d.alive && d.generation == s.generation && d.loops < 0)
            if (const GameObject* go = d.target.Get()) out.push_back(go);
    }
}

void TweenManager::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Animate || m_active.empty()) return;
    const float dt = m_world.Time().deltaTime;
    const size_t count = m_active.size();  // tweens made by callbacks start next frame
    for (size_t i = 0; i < count; ++i) {
        // Copied, since a callback can append to m_active and move its storage; the index loop is
        // there for the same reason.
        const Slot s = m_active[i];
        Data* d = Find(s.index, s.generation);
        if (!d) continue;
        GameObject* go = d->target.Get();
        if (!go) {
            Finish(s.index, false);
            continue;
        }
        if (Advance(*d, *go->GetTransform(), dt)) Finish(s.index, true);
    }
    // Pruning waits until the walk is over, so indices stay valid during it, and remove_if keeps
    // the survivors in creation order. Tweens killed between phases stay listed until then, which
    // is why the queries check the generation again.
    m_active.erase(std::remove_if(m_active.begin(), m_active.end(),
                                  [this](const Slot& s) { return !Find(s.index, s.generation); }),
                   m_active.end());
}

int TweenManager::Complete(const GameObject* target, bool withCallbacks) {
    if (!target) return 0;
    int done = 0;
    const size_t count = m_active.size();  // tweens made by the callbacks are not completed too
    for (size_t i = 0; i < count; ++i) {
        const Slot s = m_active[i];
        Data* d = Find(s.index, s.generation);
        // Looked up afresh on each pass, as an earlier callback may have killed this tween. A
        // destroyed target reads as null and cannot equal the non-null one asked for.
        if (!d || d->target.Get() != target || d->loops < 0) continue;
        CompleteOne(s.index, withCallbacks);
        ++done;
    }
    return done;
}

// Endless loops are included, unlike in Complete. No completion callback runs here, so a plain
// range loop is enough.
int TweenManager::Kill(const GameObject* target) {
    if (!target) return 0;
    int done = 0;
    for (const Slot& s : m_active) {
        Data* d = Find(s.index, s.generation);
        if (!d || d->target.Get() != target) continue;
        Finish(s.index, false);
        ++done;
    }
    return done;
}

bool TweenManager::IsTweening(const GameObject* target) const {
    if (!target) return false;
    for (const Slot& s : m_active) {
        const Data& d = m_tweens[s.index];
        if (d.alive && d.generation == s.generation && d.target.Get() == target) return true;
    }
    return false;
}

// ------------------------------------------------------------------------------------------ short forms

Tween DoMove(Transform* target, glm::vec3 worldEnd, float duration) {
    return Engine::Get().Tweens().Move(target, worldEnd, duration);
}
Tween DoLocalMove(Transform* target, glm::vec3 localEnd, float duration) {
    return Engine::Get().Tweens().LocalMove(target, localEnd, duration);
}
Tween DoLocalMoveX(Transform* target, float x, float duration) {
    return Engine::Get().Tweens().LocalMoveAxis(target, 0, x, duration);
}
Tween DoLocalMoveY(Transform* target, float y, float duration) {
    return Engine::Get().Tweens().LocalMoveAxis(target, 1, y, duration);
}
Tween DoLocalMoveZ(Transform* target, float z, float duration) {
    return Engine::Get().Tweens().LocalMoveAxis(target, 2, z, duration);
}
Tween DoScale(Transform* target, glm::vec3 end, float duration) {
    return Engine::Get().Tweens().Scale(target, end, duration);
}
Tween DoJump(Transform* target, glm::vec3 worldEnd, float jumpPower, int numJumps, float duration) {
    // The last argument picks the space: false reads and writes the world position, true the local
    // one, and the arcs rise along that space's y.
    return Engine::Get().Tweens().Jump(target, worldEnd, jumpPower, numJumps, duration, false);
}
Tween DoLocalJump(Transform* target, glm::vec3 localEnd, float jumpPower, int numJumps, float duration) {
    return Engine::Get().Tweens().Jump(target, localEnd, jumpPower, numJumps, duration, true);
}
Tween DoShakePosition(Transform* target, float duration, glm::vec3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Engine::Get().Tweens().ShakePosition(target, duration, strength, vibrato, randomness, fadeOut);
}
int CompleteTweens(const GameObject* target, bool withCallbacks) {
    return Engine::Get().Tweens().Complete(target, withCallbacks);
}
int KillTweens(const GameObject* target) {
    return Engine::Get().Tweens().Kill(target);
}

}  // namespace engine
