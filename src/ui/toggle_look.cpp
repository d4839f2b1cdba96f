/*
 * Drives a switch's knob and label from its toggle by polling. Start looks up the toggle on its
 * own object and the "Knob" and "State" objects by name. Update then moves a position between -1
 * and 1 towards the current state, and Place turns it into the knob's x.
 */
#include "ui/toggle_look.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"

void ToggleLook::Start() {
    engine::GameObject* self = GetGameObject();
    m_toggle = self->GetComponent<engine::Toggle>();
    if (engine::GameObject* knob = self->Find("Knob")) m_knob = knob->GetComponent<engine::RectTransform>();
    if (engine::GameObject* label = self->Find("State")) m_label = label->GetComponent<engine::Text>();
}

void ToggleLook::Update() {
    const engine::Toggle* toggle = m_toggle.Get();
    if (!toggle) return;
    const float target = toggle->IsOn() ? 1.0f : -1.0f;
    // The first frame shows the state as it is; later changes slide there.
    const float step = slideSeconds > 0.0f ? 2.0f * engine::DeltaTime() / slideSeconds : 2.0f;
    // The full way is 2 units, so with 0.12 seconds and 0.02-second frames each step is about 0.33
    // and the slide takes six frames. The clamp to the target prevents overshoot.
    const float at = m_at < -1.5f
                         ? target
                         : (m_at < target ? std::min(m_at + step, target) : std::max(m_at - step, target));
    if (at != m_at) Place(at);
    if (engine::Text* label = m_label.Get()) {
        label->text = toggle->IsOn() ? "ON" : "OFF";
        // The word stands on the side the knob has left.
        label->alignment = toggle->IsOn() ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    }
}

void ToggleLook::Place(float at) {
    m_at = at;
    if (engine::RectTransform* knob = m_knob.Get()) {
        glm::vec2 p = knob->AnchoredPosition();
        p.x = knobTravel * at;
        knob->SetAnchoredPosition(p);
    }
}
