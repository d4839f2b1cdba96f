#include "ui/window_manager.h"

void WindowManager::Init(engine::GameObject* uiRoot, engine::GameObject* wndRoot,
                         engine::GameObject* uiCamera) {
    m_UiRoot = uiRoot;
    m_WndRoot = wndRoot;
    m_UICamera = uiCamera;
}

void WindowManager::SendMessageToWnd(std::string_view /*name*/, UIMsgID /*id*/,
                                     const std::vector<std::any>& /*values*/) {
    // No window is loaded yet, so every message is dropped.
}
