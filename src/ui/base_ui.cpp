/*
 * Makes a button open the settings window: the one set in the field or, without one, the button on
 * the same object.
 */
#include "ui/base_ui.h"

#include "platform/game_object.h"
#include "platform/graphic.h"  // before ui_widgets.h, whose Ref<Graphic> needs the full type
#include "platform/ui_widgets.h"
#include "ui/window_manager.h"
#include "ui/window_names.h"

void BaseUI::Start() {
    if (!_settingBtn) _settingBtn = GetGameObject()->GetComponent<engine::Button>();
    // Without a button nothing is wired.
    if (engine::Button* button = _settingBtn.Get())
        button->onClick.AddListener(
            [] { WindowManager::Instance().OpenWindow(window_names::kSettingWindow, true, false); });
}
