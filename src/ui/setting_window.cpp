/*
 * Connects the settings window's two switches to the stored sound and vibration choices. Binding
 * finds the toggles in the window's hierarchy, Awake routes their changes to the click handlers,
 * which write to GameData, and Open copies the stored values back onto the toggles. A toggle that
 * was not found is skipped at each step.
 */
#include "ui/setting_window.h"

#include "platform/game_object.h"
#include "platform/graphic.h"  // before ui_widgets.h, whose Ref<Graphic> needs the full type
#include "platform/ui_widgets.h"
#include "state/game_data.h"

void SettingWindow::BindTemplate() {
    WindowBase::BindTemplate();
    _soundToggle = window_util::FindDeepComponent<engine::Toggle>(GetGameObject(), "SoundToggle");
    _vibrateToggle = window_util::FindDeepComponent<engine::Toggle>(GetGameObject(), "VibrateToggle");
}

void SettingWindow::Awake() {
    WindowBase::Awake();
    // The listeners hold a checked handle, not a bare this, so a toggle that fires after the
    // window is gone does nothing.
    engine::Ref<SettingWindow> self(this);
    if (engine::Toggle* toggle = _soundToggle.Get())
        toggle->onValueChanged.AddListener([self](bool on) {
            if (SettingWindow* w = self.Get()) w->OnSoundToggleClick(on);
        });
    if (engine::Toggle* toggle = _vibrateToggle.Get())
        toggle->onValueChanged.AddListener([self](bool on) {
            if (SettingWindow* w = self.Get()) w->OnVibrateToggleClick(on);
        });
}

void SettingWindow::Open(CloseCallback onClose, const WindowParams& param) {
    WindowBase::Open(std::move(onClose), param);
    if (engine::Toggle* toggle = _soundToggle.Get()) toggle->SetIsOn(GameData::Sound());
    if (engine::Toggle* toggle = _vibrateToggle.Get()) toggle->SetIsOn(GameData::Vibration());
}

void SettingWindow::OnSoundToggleClick(bool isOn) {
    GameData::SetSound(isOn);
}

void SettingWindow::OnVibrateToggleClick(bool isOn) {
    GameData::SetVibration(isOn);
}
