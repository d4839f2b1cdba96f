#pragma once
// A button that opens the settings window (on top, without shelter).
#include "platform/component.h"
#include "platform/object.h"

namespace engine {
class Button;
}

class BaseUI : public engine::Cloneable<BaseUI> {
public:
    engine::Ref<engine::Button> _settingBtn;  // the button on its own object unless set

    void Start() override;
};
