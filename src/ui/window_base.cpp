/*
 * Carries a window through its life on its root object: Init wires the close button, Open
 * activates the root and stores the caller's callback, Close deactivates the root, and Destroy
 * reports the name and removes the object. The helpers in window_util find objects by name in a
 * subtree and switch them on or off.
 */
#include "ui/window_base.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphic.h"  // before ui_widgets.h, whose Ref<Graphic> needs the full type
#include "platform/ui_widgets.h"
#include "platform/world.h"

namespace window_util {

engine::GameObject* FindDeep(engine::GameObject* owner, const std::string& name) {
    if (!owner) return nullptr;
    if (owner->Name() == name) return owner;
    // Depth first: a match deep under the first child wins over a second child that has the name
    // itself.
    for (const auto& child : owner->Children())
        if (engine::GameObject* found = FindDeep(child.get(), name)) return found;
    return nullptr;
}

void Show(engine::GameObject* object, bool shown) {
    if (object && object->IsAlive() && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace window_util

void WindowBase::BindTemplate() {
    _closeBtn = window_util::FindDeepComponent<engine::Button>(GetGameObject(), CloseButtonName());
}

void WindowBase::Init(const std::string& windowName, DestroyCallback destroyCallback) {
    BindTemplate();
    Name = windowName;
    _destroyCallback = std::move(destroyCallback);
    if (engine::Button* button = _closeBtn.Get()) {
        // A repeated Init first drops the earlier listener, so one click does not call Close
        // twice; 0 means none was added yet.
        if (m_closeListener != 0) button->onClick.RemoveListener(m_closeListener);
        // The listener holds a Ref instead of this, so a click after the window is gone finds null
        // and does nothing.
        engine::Ref<WindowBase> self(this);
        m_closeListener = button->onClick.AddListener([self] {
            if (WindowBase* window = self.Get()) window->Close();
        });
    }
}

void WindowBase::Open(CloseCallback onClose, const WindowParams& /*param*/) {
    GetGameObject()->SetActive(true);
    _onclose = std::move(onClose);
}

void WindowBase::Close() {
    GetGameObject()->SetActive(false);
    if (_onclose) {
        // Called through a copy: the callback may reopen the window, which replaces _onclose meanwhile.
        CloseCallback callback = _onclose;
        callback();
        _onclose = nullptr;
    }
}

void WindowBase::Destroy() {
    if (_onclose) _onclose();
    // Runs before the object is destroyed, because WindowManager finds its entry by reading Name
    // through its reference to the window.
    if (_destroyCallback) _destroyCallback(Name);
    engine::TheWorld().Destroy(GetGameObject());
}

bool WindowBase::OnMessage(UIMsgID /*msgID*/, const WindowParams& /*param*/) {
    return true;
}
