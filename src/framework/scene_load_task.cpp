/*
 * Drives one scene load as a state machine that Update advances. Begin passes through the
 * transitional scene when that exists and is not active, then StartLoad, Follow and RunUp carry
 * the load to its end, going straight on to the next step when there is nothing to wait for. The
 * progress counter and the callbacks belong to GameMapManager, which the task updates as it goes.
 * Finish ends the task by destroying it.
 */
#include "framework/scene_load_task.h"

#include "framework/game_map_manager.h"

namespace {
// The scene shown while the old one is released.
constexpr const char* kTransitionalScene = "Empty";
}  // namespace

void SceneLoadTask::Begin(std::string sceneName) {
    m_name = std::move(sceneName);
    GameMapManager& loader = GameMapManager::Instance();
    if (loader.LoadSceneEnterCallBack) loader.LoadSceneEnterCallBack();
    loader.ClearCache();
    engine::World* world = GetWorld();
    if (world && world->HasScene(kTransitionalScene) && world->ActiveSceneName() != kTransitionalScene)
        m_transition = world->LoadSceneAsync(kTransitionalScene);
    // With no transition, or one that is already complete, there is nothing to wait for and the
    // load starts within this call.
    if (m_transition && !m_transition->isDone) {
        m_step = Step::Transition;
        return;
    }
    StartLoad();
}

void SceneLoadTask::Update() {
    switch (m_step) {
        case Step::Transition:
            if (!m_transition->isDone) return;
            StartLoad();
            return;
        case Step::Follow:
            Follow();
            return;
        case Step::RunUp:
            RunUp();
            return;
        case Step::Done:
            return;
    }
}

void SceneLoadTask::StartLoad() {
    GameMapManager& loader = GameMapManager::Instance();
    loader.LoadingProgress = 0;
    m_target = 0;
    engine::World* world = GetWorld();
    m_load = world && world->HasScene(m_name) ? world->LoadSceneAsync(m_name) : nullptr;
    // A scene the world does not have, or a load that is complete at once, ends the task here
    // without LoadSceneOverCallBack being called.
    if (!m_load || m_load->isDone) {
        Finish();
        return;
    }
    // Held back so that the scene cannot switch in before RunUp has brought the counter up.
    m_load->allowSceneActivation = false;
    m_step = Step::Follow;
    Follow();
}

// The counter follows the load one unit a frame up to where the engine's load has got.
void SceneLoadTask::Follow() {
    GameMapManager& loader = GameMapManager::Instance();
    if (loader.LoadingProgress < m_target) {
        ++loader.LoadingProgress;
        return;
    }
    float p = m_load->progress;
    if (p < 0.9f) {
        // Cut to a whole percent: a progress of 0.456 gives 45, and the counter climbs to 45
        // before progress is read again.
        m_target = static_cast<int>(p * 100.0f);
        return;
    }
    loader.CurrentMapName = m_name;
    m_target = 100;
    m_step = Step::RunUp;
    RunUp();
}

// From 90 % of the load, the counter runs to 98 a unit a frame, then jumps to 100 as the scene switches in.
void SceneLoadTask::RunUp() {
    GameMapManager& loader = GameMapManager::Instance();
    if (loader.LoadingProgress < m_target - 2) {
        ++loader.LoadingProgress;
        return;
    }
    loader.LoadingProgress = 100;
    m_load->allowSceneActivation = true;
    loader.AlreadyLoadScene = true;
    if (loader.LoadSceneOverCallBack) loader.LoadSceneOverCallBack();
    Finish();
}

void SceneLoadTask::Finish() {
    // Set before the destruction is requested, so an Update that still arrives does nothing.
    m_step = Step::Done;
    if (engine::World* world = GetWorld()) world->Destroy(this);
}
