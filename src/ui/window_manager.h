#pragma once
// Windows are opened, closed and addressed by name. (Partial: only the start-up roots and message
// delivery's contract are here yet; windows themselves come with the interface.)
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singleton.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "ui/ui_msg_id.h"

class WindowManager : public Singleton<WindowManager> {
  public:
    // The roots of ordinary and sheltered windows and the interface camera's object; any may be absent.
    void Init(engine::GameObject* uiRoot, engine::GameObject* wndRoot, engine::GameObject* uiCamera);
    // Delivers id with its values to the named window at once if it is loaded; otherwise drops it.
    void SendMessageToWnd(std::string_view name, UIMsgID id, const std::vector<std::any>& values = {});

    engine::Ref<engine::GameObject> m_UiRoot;
    engine::Ref<engine::GameObject> m_WndRoot;
    engine::Ref<engine::GameObject> m_UICamera;
};
