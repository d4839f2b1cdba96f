#pragma once
// Windows are loaded by name from the resource catalogue on first use, kept in load order, re-opened,
// closed (hidden, still loaded and still receiving messages) or destroyed, and addressed by messages.
// Game code never holds a window: it names it.
#include <any>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "framework/singleton.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/texture.h"
#include "ui/ui_msg_id.h"
#include "ui/window_base.h"
#include "ui/window_params.h"

class WindowManager : public Singleton<WindowManager> {
public:
    // The roots of ordinary and sheltered windows and the interface camera's object; any may be absent
    // (a window then has no parent and the interface camera is the screen itself). Before any open.
    void Init(engine::GameObject* uiRoot, engine::GameObject* wndRoot, engine::GameObject* uiCamera);

    // The first loaded window of that name, as T; nullptr if there is none or it is not a T.
    template <class T = WindowBase>
    T* FindWindow(std::string_view name) const {
        for (const engine::Ref<WindowBase>& w : _windows)
            if (WindowBase* window = w.Get(); window && window->Name == name) return dynamic_cast<T*>(window);
        return nullptr;
    }
    // Loads the window on first use, brings it to the front when bTop, and opens it. Logs and does
    // nothing when the template is missing or has no WindowBase.
    void OpenWindow(std::string_view name, bool bTop = true, bool shelter = false,
                    WindowBase::CloseCallback onClose = {}, const WindowParams& param = {});
    void CloseWindow(std::string_view name, bool destroy = false);
    void CloseAll();
    bool IsWindowOpen(std::string_view windowName) const;
    // The destroy callback every window gets: forgets it.
    void OnWindowDestory(const std::string& windowName);
    // Delivers the message at once, also to a hidden window; false when the window is not loaded.
    bool SendMessageToWnd(std::string_view name, UIMsgID msgID, const WindowParams& param = {});

    // The screen pixels under a UI rectangle node, as an RGB texture (nullptr when it has no rectangle
    // or the screen cannot be read, as without a window).
    std::shared_ptr<engine::Texture> PrintScreen(engine::GameObject* rt);
    // A position in the interface camera's world to the reference coordinates of the UI root.
    glm::vec2 GetUIPosByScreen(glm::vec3 objTrm) const;

    // The interface lies on screen-space canvases, so its world is the screen: a screen point of the
    // interface camera is its world position at depth 0 (and back).
    glm::vec3 UiScreenToWorld(glm::vec3 screen) const { return glm::vec3(screen.x, screen.y, 0.0f); }
    glm::vec3 UiWorldToScreen(glm::vec3 world) const { return glm::vec3(world.x, world.y, 0.0f); }
    // The point on the interface that covers a scene object's world position on screen (main camera to
    // screen, then interface camera back to the world).
    glm::vec3 SceneToUiWorld(glm::vec3 sceneWorld) const;

    // Every loaded window, in load order (the dump).
    const std::vector<engine::Ref<WindowBase>>& Windows() const { return _windows; }

    engine::Ref<engine::GameObject> m_UICamera;
    engine::Ref<engine::GameObject> m_UiRoot;
    engine::Ref<engine::GameObject> m_WndRoot;
    std::vector<engine::Ref<WindowBase>> _windows;
};
