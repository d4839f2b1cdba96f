#pragma once
// Shows a switch's state beyond its "on" graphic: the knob slides to the side of the state and the label
// reads "ON" or "OFF", so the setting reads at a glance and not only by colour.
#include "platform/component.h"
#include "platform/object.h"

namespace engine {
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

class ToggleLook : public engine::Cloneable<ToggleLook> {
public:
    float knobTravel = 0.0f;  // local x of the knob while on; off is its negative
    float slideSeconds = 0.12f;

    void Start() override;
    void Update() override;

private:
    void Place(float at);
    engine::Ref<engine::Toggle> m_toggle;
    engine::Ref<engine::RectTransform> m_knob;
    engine::Ref<engine::Text> m_label;
    float m_at = -2.0f;  // -1 off .. 1 on; below -1 before the first frame
};
