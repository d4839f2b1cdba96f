/*
 * Each load adds a fresh SceneLoadTask to the host's game object and hands it the scene name; the
 * task then advances by itself.
 */
#include "framework/game_map_manager.h"

#include "framework/resources_manager.h"
#include "framework/scene_load_task.h"
#include "platform/game_object.h"

void GameMapManager::LoadScene(const std::string& name, const std::string& /*panelName*/) {
    LoadingProgress = 0;
    if (!m_Mono) return;
    auto* task = m_Mono->GetGameObject()->AddComponent<SceneLoadTask>();
    task->Begin(name);
}

void GameMapManager::ClearCache() {
    ResourcesManager::Instance().ClearCache();
}
