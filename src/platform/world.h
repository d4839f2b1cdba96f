#pragma once
// The world: the active scene's roots, the objects that survive scene changes, the behaviours in creation
// order, and the frame loop that calls them. One frame, in order:
//   1. the backend delivers the frame time and input (Engine::RunFrame);
//   2. behaviours not yet started get Start;
//   3. FramePhase::Input systems (pointer dispatch), then every enabled behaviour's Update;
//   4. FramePhase::Tasks (resumable tasks, delayed calls);
//   5. FramePhase::Animate (tweens, animators, particles);
//   6. LateUpdate, then FramePhase::Late (virtual-camera blend);
//   7. destroyed objects get OnDisable/OnDestroy; the renderer draws;
//   8. FramePhase::EndOfFrame (end-of-frame waits); destroyed objects are freed; a requested scene switch.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"

namespace engine {

enum class FramePhase { Input, Tasks, Animate, Late, EndOfFrame };

// A service that takes part in the frame (tasks, tweens, pointer dispatch, camera blend, ...).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnFramePhase(FramePhase phase) = 0;
};

struct FrameTime {
    float deltaTime = 0.0f;  // seconds of game time this frame
    double time = 0.0;       // game seconds since start, including this frame
    uint64_t frameCount = 0;
};

// Progress of an asynchronous scene load; it finishes on a later frame.
struct SceneLoadOperation {
    float progress = 0.0f;  // 0..0.9 while loading, 1 once switched in
    bool allowSceneActivation = true;
    bool isDone = false;
};

class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- objects
    // Puts a detached tree into the active scene (or under parent) and runs Awake/OnEnable on its behaviours.
    GameObject* Adopt(std::unique_ptr<GameObject> tree, Transform* parent = nullptr, bool keepWorld = false);
    // A new empty object in the active scene (or under parent).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Copies a template tree into the world with the given world pose (no parent) or under parent.
    GameObject* Instantiate(const GameObject& tmpl, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& tmpl, Transform* parent = nullptr);
    // From now on the object reads as absent; callbacks run in step 7, memory goes in step 8.
    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* root);

    std::vector<GameObject*> Roots() const;  // scene roots, then the surviving ones
    // The same roots without making a list: what per-frame code walks.
    template <class F>
    void ForEachRoot(F&& visit) const {
        for (const auto& r : m_roots)
            visit(r.get());
        for (const auto& r : m_persistent)
            visit(r.get());
    }
    // '/'-separated names from a root; "Name[i]" is the i-th sibling of that name (from 0).
    GameObject* FindByPath(std::string_view path) const;
    // Whether a comes before b in a depth-first walk of the roots (an object before its children): the order
    // things of equal rank draw in.
    bool HierarchyBefore(const GameObject* a, const GameObject* b) const;

    // ---- scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Switches at the end of this frame (immediately when called outside a frame).
    void LoadScene(std::string name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string name);
    const std::string& ActiveSceneName() const { return m_activeScene; }

    // ---- frame
    void AddSystem(FrameSystem* system);  // borrowed; must outlive the world or be removed
    void RemoveSystem(FrameSystem* system);
    // Runs steps 2-8 of one frame; render is called in step 7.
    void Step(float deltaTime, const std::function<void()>& render = {});
    const FrameTime& Time() const { return m_time; }
    bool InFrame() const { return m_inFrame; }

    // Marks a stretch where behaviours' callbacks run outside a frame (adopting a tree, an activation, the
    // application callbacks). An object destroyed inside one is freed at the end of the next frame rather
    // than at once, so the walk that called the callback never meets freed memory.
    class CallbackScope {
    public:
        explicit CallbackScope(World* world) : m_world(world) {
            if (m_world) ++m_world->m_callbackDepth;
        }
        ~CallbackScope() {
            if (m_world) --m_world->m_callbackDepth;
        }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        World* m_world;
    };

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // A debug check of the tree between frames: parents and children point at each other, each object's
    // activity follows its parent's, components belong to the object holding them, every handle of a live
    // thing resolves to it, and nothing destroyed is still reachable (from the roots or the behaviour list)
    // unless its destruction is under way. One line per fault, naming the object; empty when sound.
    std::vector<std::string> Validate() const;

    // Behaviours in creation order (entries may be null until the end of the frame).
    const std::vector<Behaviour*>& Behaviours() const { return m_behaviours; }
    size_t ObjectCount() const;

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    void RegisterTree(GameObject* root);
    void RegisterBehaviour(Behaviour* b);
    void ActivateBehaviour(Behaviour* b);    // Awake once, then OnEnable
    void DeactivateBehaviour(Behaviour* b);  // OnDisable if OnEnable ran
    void RunPhase(FramePhase phase);
    void FlushDestroyed();
    void FinishDestroyUnlessBusy();
    void FreeDestroyed();
    void SwitchScene();
    std::unique_ptr<GameObject> DetachFromParent(GameObject* object);
    size_t RootIndex(const GameObject* root) const;

    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<std::unique_ptr<GameObject>> m_persistent;
    std::vector<Behaviour*> m_behaviours;
    std::vector<Behaviour*> m_pendingStart;
    std::vector<GameObject*> m_destroyQueue;  // dead, callbacks pending
    std::vector<GameObject*> m_freeQueue;     // dead, callbacks done, to free at the end of the frame
    std::vector<Component*> m_destroyComponents;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> m_delayedDestroy;
    std::vector<FrameSystem*> m_systems;
    std::map<std::string, SceneBuilder, std::less<>> m_scenes;
    std::string m_activeScene;
    std::string m_pendingScene;
    std::shared_ptr<SceneLoadOperation> m_asyncLoad;
    std::string m_asyncScene;
    FrameTime m_time;
    bool m_inFrame = false;
    int m_callbackDepth = 0;
};

}  // namespace engine
