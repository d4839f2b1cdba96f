#pragma once
// Switches scenes behind a loading screen: loads asynchronously, holds activation back until the progress
// counter has run up to 100, and tells its owner when loading starts and ends. The game's own switch to
// "GameStart" does not go through it.
#include <functional>
#include <string>
#include <string_view>

#include "framework/singleton.h"
#include "platform/component.h"
#include "platform/object.h"

class GameMapManager : public Singleton<GameMapManager> {
public:
    std::function<void()> LoadSceneOverCallBack;   // when a load has finished; may be empty
    std::function<void()> LoadSceneEnterCallBack;  // when a load starts; may be empty
    std::string CurrentMapName;                    // set when a load reaches 90 %
    bool AlreadyLoadScene = false;
    int LoadingProgress = 0;                // 0-100, shared by all loads
    engine::Ref<engine::Behaviour> m_Mono;  // the host of the loading task

    void Init(engine::Behaviour* mono) { m_Mono = mono; }
    // Starts the loading task on m_Mono (nothing happens without a host). panelName is not used.
    void LoadScene(const std::string& name, const std::string& panelName = {});
    void SetSceneSetting(std::string_view /*name*/) {}
    void ClearCache();
};
