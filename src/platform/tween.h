#pragma once
// Tweens of transforms: move and local move (also one axis), scale, jump, shake, loops, completion.
//
//     engine::DoLocalMove(basket->GetTransform(), slot, 0.5f).SetEase(engine::Ease::Linear).OnComplete([]
//     {...});
//
// A tween is made at once and advances by the frame time in every Animate phase from the frame it was made
// in, the first one taking its start value (after its delay). Tweens hold their target as a checked handle:
// one whose target object is destroyed is killed without its callback. Default ease: out-quad.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/world.h"

namespace engine {

class Engine;
class TweenManager;

enum class Ease : uint8_t { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine, OutBack };
enum class LoopType : uint8_t { Restart, Yoyo };

float Evaluate(Ease ease, float t);  // t in [0, 1]; 0 -> 0 and 1 -> 1 for every ease

// Names one tween; chainable set-up right after it is made. Stale (every call a no-op) once the tween
// has completed or been killed.
class Tween {
public:
    Tween() = default;
    Tween& SetEase(Ease ease);
    // loops: the number of plays (1 by default), -1 forever. Yoyo plays every other loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> callback);

    bool IsActive() const;
    void Kill();                               // no callback
    void Complete(bool withCallbacks = true);  // to its end value (no effect on an endless loop)

private:
    friend class TweenManager;
    Tween(TweenManager* manager, uint32_t index, uint32_t generation)
        : m_manager(manager), m_index(index), m_generation(generation) {}
    TweenManager* m_manager = nullptr;
    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

class TweenManager : public FrameSystem {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    void OnFramePhase(FramePhase phase) override;

    Tween Move(Transform* target, glm::vec3 worldEnd, float duration);
    Tween LocalMove(Transform* target, glm::vec3 localEnd, float duration);
    Tween LocalMoveAxis(Transform* target, int axis, float end, float duration);  // axis 0 x, 1 y, 2 z
    Tween Scale(Transform* target, glm::vec3 end, float duration);
    // Horizontal motion straight to the end, vertical motion in numJumps arcs of jumpPower above the line.
    Tween Jump(Transform* target, glm::vec3 end, float jumpPower, int numJumps, float duration, bool local);
    // Shakes the local position about where it starts and comes back there. vibrato: oscillations a second;
    // randomness: degrees (0-180) by which each direction strays from reversing the previous one.
    Tween ShakePosition(Transform* target, float duration, glm::vec3 strength, int vibrato, float randomness,
                        bool fadeOut);

    // Every running tween of the object's transform.
    int Complete(const GameObject* target, bool withCallbacks = true);  // returns how many were completed
    int Kill(const GameObject* target);
    bool IsTweening(const GameObject* target) const;
    size_t ActiveCount() const { return m_active.size(); }
    // Whether a tween that comes to an end is running (endless loops are decorations that never settle).
    bool AnyEnding() const;
    // Appends the objects that endless loops move.
    void EndlessTargets(std::vector<const GameObject*>& out) const;

private:
    friend class Tween;
    enum class Kind : uint8_t { Move, LocalMove, LocalAxis, Scale, Jump, LocalJump, Shake };
    struct Data {
        uint32_t generation = 1;
        bool alive = false;
        bool started = false;
        Kind kind = Kind::Move;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int axis = 0;
        int loops = 1;
        int loopsDone = 0;
        int jumps = 1;
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;  // within the current loop, after the delay
        float jumpPower = 0.0f;
        int vibrato = 10;
        float randomness = 90.0f;  // degrees
        bool fadeOut = true;
        Ref<GameObject> target;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        std::vector<glm::vec3> path;  // shake offsets, one per segment boundary
        std::function<void()> onComplete;
    };
    struct Slot {
        uint32_t index;
        uint32_t generation;
    };

    Tween Make(Kind kind, Transform* target, glm::vec3 to, float duration);
    Data* Find(uint32_t index, uint32_t generation);
    void Begin(Data& d, Transform& t);
    void Apply(Data& d, Transform& t, float progress, bool backwards);
    // Advances one tween; returns true when it finished this step (its callback is still to run).
    bool Advance(Data& d, Transform& t, float dt);
    void Finish(uint32_t index, bool runCallback);
    void CompleteOne(uint32_t index, bool withCallback);

    std::vector<Data> m_tweens;  // by index; dead entries are reused
    std::vector<uint32_t> m_free;
    std::vector<Slot> m_active;  // in creation order: a later tween of the same property wins
    World& m_world;
};

// Short forms on the current engine, named as the tween library the content was authored with.
Tween DoMove(Transform* target, glm::vec3 worldEnd, float duration);
Tween DoLocalMove(Transform* target, glm::vec3 localEnd, float duration);
Tween DoLocalMoveX(Transform* target, float x, float duration);
Tween DoLocalMoveY(Transform* target, float y, float duration);
Tween DoLocalMoveZ(Transform* target, float z, float duration);
Tween DoScale(Transform* target, glm::vec3 end, float duration);
inline Tween DoScale(Transform* target, float end, float duration) {
    return DoScale(target, glm::vec3(end), duration);
}
Tween DoJump(Transform* target, glm::vec3 worldEnd, float jumpPower, int numJumps, float duration);
Tween DoLocalJump(Transform* target, glm::vec3 localEnd, float jumpPower, int numJumps, float duration);
Tween DoShakePosition(Transform* target, float duration, glm::vec3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
int CompleteTweens(const GameObject* target, bool withCallbacks = true);
int KillTweens(const GameObject* target);

}  // namespace engine
