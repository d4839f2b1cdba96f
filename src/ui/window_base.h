#pragma once
// The behaviour on the root of every window template. The window manager loads a window by name, calls
// Init once, then Open on every request; Close hides it (it stays loaded and keeps receiving messages),
// Destroy removes it for good. Derived windows override Open and OnMessage.
#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "ui/ui_msg_id.h"
#include "ui/window_params.h"

namespace engine {
class Button;
}

class WindowBase : public engine::Cloneable<WindowBase> {
public:
    using DestroyCallback = std::function<void(const std::string&)>;
    using CloseCallback = std::function<void()>;

    std::string Name;                       // the name it was loaded under
    DestroyCallback _destroyCallback;       // the manager's; called with Name by Destroy
    CloseCallback _onclose;                 // given with each Open; run by Close and Destroy
    engine::Ref<engine::Button> _closeBtn;  // optional; found by the child name in CloseButtonName()

    // Stores the name and the destroy callback and wires the close button to Close.
    virtual void Init(const std::string& windowName, DestroyCallback destroyCallback);
    // Shows the window and keeps onClose for the next Close or Destroy; param is the caller's.
    virtual void Open(CloseCallback onClose, const WindowParams& param);
    virtual void Close();
    virtual void Destroy();
    // Returns true for every message (the base does nothing with it).
    virtual bool OnMessage(UIMsgID msgID, const WindowParams& param);

    void Awake() override { BindTemplate(); }

    // The child (searched by name in the whole window) that closes it, when the template has one.
    static constexpr const char* CloseButtonName() { return "CloseBtn"; }

protected:
    // Finds the template's children a window drives. Runs at creation and again before Init, so a copy
    // made from a template never keeps its template's references. Derived windows extend it.
    virtual void BindTemplate();

private:
    int m_closeListener = 0;
};

namespace window_util {
// The first object called `name` in owner's subtree (owner included, inactive ones too), or nullptr.
engine::GameObject* FindDeep(engine::GameObject* owner, const std::string& name);
template <class T>
T* FindDeepComponent(engine::GameObject* owner, const std::string& name) {
    engine::GameObject* go = FindDeep(owner, name);
    return go ? go->GetComponent<T>() : nullptr;
}
void Show(engine::GameObject* object, bool shown);
}  // namespace window_util
