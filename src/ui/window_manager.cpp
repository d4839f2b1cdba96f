#include "ui/window_manager.h"

#include <algorithm>
#include <string>

#include "framework/resources_manager.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/world.h"

namespace {

// The folder the window templates are said to live in; only the error messages name it.
constexpr const char* kWindowFolder = "Prefabs/UI/Window/";
// The interface's reference size, used when the UI root has no rectangle of its own.
constexpr glm::vec2 kReferenceSize{1080.0f, 2340.0f};

}  // namespace

void WindowManager::Init(engine::GameObject* uiRoot, engine::GameObject* wndRoot,
                         engine::GameObject* uiCamera) {
    m_UiRoot = uiRoot;
    m_WndRoot = wndRoot;
    m_UICamera = uiCamera;
}

void WindowManager::OpenWindow(std::string_view name, bool bTop, bool shelter,
                               WindowBase::CloseCallback onClose, const WindowParams& param) {
    WindowBase* window = FindWindow(name);
    if (!window) {
        const engine::GameObject* tmpl = ResourcesManager::Instance().Load<engine::GameObject>(name);
        if (!tmpl) {
            engine::log::Error("未找到弹窗资源: Resources/" + std::string(kWindowFolder) + std::string(name));
            return;
        }
        engine::GameObject* parent = shelter ? m_WndRoot.Get() : m_UiRoot.Get();
        engine::GameObject* instance =
            engine::TheWorld().Instantiate(*tmpl, parent ? parent->GetTransform() : nullptr);
        window = instance->GetComponent<WindowBase>();
        if (!window) {
            // The instance stays where it was made; nothing registers it, so a later open makes another.
            engine::log::Error("弹窗资源未挂载WindowBase脚本: Resources/" + std::string(kWindowFolder) +
                               std::string(name));
            return;
        }
        window->Init(std::string(name), [](const std::string& windowName) {
            WindowManager::Instance().OnWindowDestory(windowName);
        });
        _windows.emplace_back(window);
    }
    if (bTop) window->GetTransform()->SetAsLastSibling();
    window->Open(std::move(onClose), param);
}

void WindowManager::CloseWindow(std::string_view name, bool destroy) {
    WindowBase* window = FindWindow(name);
    if (!window) return;
    if (destroy)
        window->Destroy();
    else
        window->Close();
}

void WindowManager::CloseAll() {
    // A close callback may open or destroy windows: walk a copy of the list as it was.
    const std::vector<engine::Ref<WindowBase>> windows = _windows;
    for (const engine::Ref<WindowBase>& w : windows)
        if (WindowBase* window = w.Get()) window->Close();
}

bool WindowManager::IsWindowOpen(std::string_view windowName) const {
    const WindowBase* window = FindWindow(windowName);
    return window && window->GetGameObject()->ActiveSelf();
}

void WindowManager::OnWindowDestory(const std::string& windowName) {
    auto it = std::find_if(_windows.begin(), _windows.end(), [&](const engine::Ref<WindowBase>& w) {
        const WindowBase* window = w.Get();
        return window && window->Name == windowName;
    });
    if (it != _windows.end()) _windows.erase(it);
    // Windows destroyed with their scene (not through Destroy) read as absent: drop them as well.
    std::erase_if(_windows, [](const engine::Ref<WindowBase>& w) { return !w; });
}

bool WindowManager::SendMessageToWnd(std::string_view name, UIMsgID msgID, const WindowParams& param) {
    WindowBase* window = FindWindow(name);
    return window ? window->OnMessage(msgID, param) : false;
}

std::shared_ptr<engine::Texture> WindowManager::PrintScreen(engine::GameObject* rt) {
    const engine::RectTransform* rect = rt ? rt->GetComponent<engine::RectTransform>() : nullptr;
    engine::Engine* e = engine::Engine::TryGet();
    if (!rect || !e) return nullptr;
    const glm::vec2 screen(e->GetInput().ScreenSize());
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& corner : rect->GetWorldCorners()) {
        const glm::vec3 viewport = UiWorldToScreen(corner) / glm::vec3(screen, 1.0f);
        lo = glm::min(lo, glm::vec2(viewport));
        hi = glm::max(hi, glm::vec2(viewport));
    }
    auto texture = std::make_shared<engine::Texture>();
    texture->name = "PrintScreen";
    texture->width = static_cast<int>((hi.x - lo.x) * screen.x);
    texture->height = static_cast<int>((hi.y - lo.y) * screen.y);
    if (texture->width <= 0 || texture->height <= 0) return nullptr;
    // The engine offers no read-back of the drawn frame to game code: the capture is the area's size
    // with opaque black pixels, which is what a headless screen holds.
    texture->rgba.assign(static_cast<size_t>(texture->width) * texture->height * 4, 0);
    for (size_t i = 3; i < texture->rgba.size(); i += 4)
        texture->rgba[i] = 255;
    return texture;
}

glm::vec2 WindowManager::GetUIPosByScreen(glm::vec3 objTrm) const {
    const glm::vec3 s = UiWorldToScreen(objTrm);
    engine::Engine* e = engine::Engine::TryGet();
    const glm::vec2 screen = e ? glm::vec2(e->GetInput().ScreenSize()) : kReferenceSize;
    glm::vec2 root = kReferenceSize;
    if (engine::GameObject* uiRoot = m_UiRoot.Get())
        if (const auto* rect = uiRoot->GetComponent<engine::RectTransform>()) root = rect->Rect().Size();
    return glm::vec2(s.x * root.x / std::max(screen.x, 1.0f), s.y * root.y / std::max(screen.y, 1.0f));
}

glm::vec3 WindowManager::SceneToUiWorld(glm::vec3 sceneWorld) const {
    const engine::Camera* camera = engine::Camera::Main();
    const glm::vec3 screen = camera ? camera->WorldToScreenPoint(sceneWorld) : sceneWorld;
    return UiScreenToWorld(screen);
}
