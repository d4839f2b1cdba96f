#pragma once
// Sound and vibration switches; the choices persist as GameData::Sound and GameData::Vibration and take
// effect at the next sound or haptic request. Closed (hidden) by its close button.
#include "platform/object.h"
#include "ui/window_base.h"

namespace engine {
class Toggle;
}

class SettingWindow : public engine::Cloneable<SettingWindow, WindowBase> {
public:
    engine::Ref<engine::Toggle> _soundToggle;    // on: sound enabled
    engine::Ref<engine::Toggle> _vibrateToggle;  // on: vibration enabled

    void Awake() override;
    void Open(CloseCallback onClose, const WindowParams& param) override;
    void OnSoundToggleClick(bool isOn);
    void OnVibrateToggleClick(bool isOn);

protected:
    void BindTemplate() override;
};
