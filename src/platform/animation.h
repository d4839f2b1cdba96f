#pragma once
// Animation controllers: named states authored as short clips of keyframe tracks on the object's own
// transform and on its children's (by relative path), their active flags, and material properties.
//
// Material tracks reach a material through the animator's MaterialResolver, set by the content that knows
// which renderer holds it (the engine layer does not know renderers). Without a resolver, or when it
// yields nullptr, material tracks are skipped.
//
// Animators advance in the Animate phase while they are active and enabled. A state that is not looping
// stops at its end (or its start when playing backwards), writes that pose once and then leaves the
// properties alone, so code may move them again; a looping state wraps.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/material.h"
#include "platform/world.h"

namespace engine {

class Engine;
class Animator;

enum class TrackProperty {
    LocalPosition,  // xyz
    LocalRotation,  // euler degrees, xyz
    LocalScale,     // xyz
    Active,         // x > 0.5: active (held, not blended)
    MaterialFloat,  // x, into `materialProperty`
    MaterialColor,  // xyzw, into `materialProperty`
};

struct Keyframe {
    float time = 0.0f;  // seconds from the clip's start
    glm::vec4 value{0.0f};
};

struct AnimationTrack {
    std::string path;  // '/'-separated child names from the animator's object; empty: the object itself
    TrackProperty property = TrackProperty::LocalPosition;
    std::string materialProperty;  // for the material tracks
    std::vector<Keyframe> keys;    // in time order; values are blended linearly between keys

    glm::vec4 Sample(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

class Animator : public Cloneable<Animator> {
public:
    using MaterialResolver = std::function<Material*(GameObject&)>;

    Animator() = default;
    Animator(const Animator& other);  // the authored states and settings; a copy plays nothing yet

    // ---- authoring. Clips are shared by every copy of the object.
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
    void SetDefaultState(std::string name) { m_defaultState = std::move(name); }  // played on first update
    void SetMaterialResolver(MaterialResolver resolver) { m_resolver = std::move(resolver); }
    bool HasState(std::string_view name) const { return m_states.find(name) != m_states.end(); }

    // ---- playback
    // From its start. An unknown state is logged and changes nothing.
    void Play(std::string_view state);
    // From a normalised time (0 the start, 1 the end). Layers are not modelled: every layer is layer 0.
    void Play(std::string_view state, int layer, float normalizedTime);
    void SetSpeed(float speed) { m_speed = speed; }  // negative plays backwards
    float Speed() const { return m_speed; }
    // Writes the current pose now instead of at the next Animate phase.
    void Sample();

    const std::string& CurrentState() const { return m_current; }  // empty when nothing plays
    // Time over length: 0..1 for a clamped state; a looping state counts its loops (1.5: half into the 2nd).
    float NormalizedTime() const;
    bool IsPlaying() const { return m_clip && !m_settled; }
    bool IsLooping() const;  // plays a looping state

    void Awake() override;
    void Start() override;

    void Advance(float dt);  // called by the AnimatorSystem

private:
    struct Binding {
        const AnimationTrack* track;
        Ref<GameObject> target;
    };
    void Bind();
    void Write(float clipTime);

    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> m_states;
    std::string m_defaultState;
    MaterialResolver m_resolver;
    float m_speed = 1.0f;

    std::string m_current;
    std::shared_ptr<const AnimationClip> m_clip;
    std::vector<Binding> m_bindings;
    float m_time = 0.0f;  // seconds, unbounded for a looping state
    bool m_settled = false;
};

class AnimatorSystem : public FrameSystem {
public:
    explicit AnimatorSystem(Engine& engine);
    ~AnimatorSystem() override;
    void OnFramePhase(FramePhase phase) override;

    void Register(Animator* animator);  // by Animator::Awake, once per animator
    // Whether an active animator plays a state that comes to an end.
    bool AnyEnding() const;
    // Appends the objects of the active animators that play a looping state.
    void LoopingObjects(std::vector<const GameObject*>& out) const;

private:
    World& m_world;
    std::vector<Ref<Animator>> m_animators;
};

}  // namespace engine
