/*
 * Turns pointer events into the state and look of three controls. A button squashes on press and
 * springs back over later Updates; a toggle shows or hides a graphic; a slider follows the held
 * pointer by polling it in Update. Value changes in the toggle and slider go through one setter
 * that stores the value, refreshes the visuals and only then calls the listeners, so a listener
 * sees the finished state.
 */
#include "platform/ui_widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphic.h"
#include "platform/rect_transform.h"
#include "platform/ui.h"

namespace engine {

// ------------------------------------------------------------------------------------------------- Button

namespace {

constexpr float kSpringSeconds = 0.14f;

// From the squashed scale back to rest with a small overshoot (an ease-out-back), t from 0 to 1.
float SpringBack(float t) {
    constexpr float kOvershoot = 1.70158f;
    const float u = t - 1.0f;
    // At t = 0, u is -1 and the terms cancel to 0; at t = 0.5 the result is about 1.09, past the
    // rest value; at t = 1 it is exactly 1.
    return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
}

}  // namespace

void Button::SetPressed(bool pressed) {
    // A repeated press or release changes nothing, so a second press cannot record the squashed
    // scale as the rest scale.
    if (pressed == m_pressed) return;
    m_pressed = pressed;
    if (auto* image = GetGameObject()->GetComponent<Image>()) image->shape.pressed = pressed;
    if (pressScale == 1.0f) return;
    Transform* t = GetTransform();
    if (pressed) {
        // Recorded only while no spring is running. A press during the spring keeps the earlier
        // rest scale, or the button would change size a little with each quick tap.
        if (m_springTime < 0.0f) m_restScale = t->LocalScale();
        m_springTime = -1.0f;
        t->SetLocalScale(m_restScale * pressScale);
    } else {
        m_springTime = 0.0f;
    }
}

void Button::OnPointerDown(PointerEventData&) {
    SetPressed(interactable);
}

void Button::OnPointerUp(PointerEventData&) {
    SetPressed(false);
}

void Button::OnDisable() {
    SetPressed(false);
    // If the button was held, the call above has just set m_springTime to 0, so this covers both a
    // held button and a running spring. The scale returns to rest at once.
    if (m_springTime >= 0.0f) GetTransform()->SetLocalScale(m_restScale);
    m_springTime = -1.0f;
}

void Button::Update() {
    if (m_springTime < 0.0f) return;
    m_springTime += DeltaTime();
    const float t = std::min(m_springTime / kSpringSeconds, 1.0f);
    // With pressScale 0.9 the factor runs from 0.9 through about 1.009 at half time to 1.
    GetTransform()->SetLocalScale(m_restScale * (pressScale + (1.0f - pressScale) * SpringBack(t)));
    if (t >= 1.0f) m_springTime = -1.0f;
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !interactable || !IsActiveAndEnabled()) return;
    onClick.Invoke();
}

// ------------------------------------------------------------------------------------------------- Toggle

void Toggle::Awake() {
    // An empty path, or one that finds no object, keeps a graphic given earlier through
    // SetGraphic.
    if (!graphicPath.empty())
        if (GameObject* child = GetGameObject()->Find(graphicPath))
            m_graphic = child->GetComponent<Graphic>();
    UpdateGraphic();
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    UpdateGraphic();
}

void Toggle::SetIsOn(bool on) {
    // This also stops a listener that sets the same value again from looping.
    if (on == m_isOn) return;
    m_isOn = on;
    UpdateGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !interactable || !IsActiveAndEnabled()) return;
    SetIsOn(!m_isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = m_graphic.Get()) g->SetEnabled(m_isOn);
}

// ------------------------------------------------------------------------------------------------- Slider

void Slider::Awake() {
    auto resolve = [&](const std::string& path) -> RectTransform* {
        if (path.empty()) return nullptr;
        GameObject* child = GetGameObject()->Find(path);
        return child ? child->GetComponent<RectTransform>() : nullptr;
    };
    m_fill = resolve(fillRectPath);
    m_handle = resolve(handleRectPath);
    // The limits may have been set after the value, so it is brought into range here, without
    // telling the listeners.
    m_value = Clamp(m_value);
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    // std::clamp needs its bounds in order, while minValue may exceed maxValue. Such a slider runs
    // backwards: from 10 to 0, a value of 7 normalizes to 0.3.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float value) {
    const float clamped = Clamp(value);
    // Compared after clamping and rounding, so dragging past the end, or from 2.2 to 2.4 with
    // wholeNumbers, calls no listener.
    if (clamped == m_value) return;
    m_value = clamped;
    UpdateVisuals();
    onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = Clamp(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    if (RectTransform* fill = m_fill.Get()) {
        // Only the x anchors are set; the vertical ones stay as authored. At 0.3 the fill spans 0
        // to 0.3 of its parent and the handle's two anchors meet at 0.3.
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = n;
        fill->ApplyLayout();
    }
    if (RectTransform* handle = m_handle.Get()) {
        handle->anchorMin.x = n;
        handle->anchorMax.x = n;
        handle->ApplyLayout();
    }
}

void Slider::SetFromScreenPoint(glm::vec2 screenPoint) {
    const RectTransform* rect = GetGameObject()->GetComponent<RectTransform>();
    glm::vec2 local;
    if (!rect || !ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return;
    const UiRect r = rect->Rect();
    if (r.width <= 0.0f) return;
    // r.x is the left edge relative to the pivot. With r.x = -100, width 200 and local.x = 20 this
    // gives 0.6, a value of 6 on a 0 to 10 slider.
    SetNormalizedValue(std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (!interactable || !IsActiveAndEnabled()) return;
    m_dragging = true;
    // Remembered so that Update follows this pointer and not another finger.
    m_dragPointer = data.pointerId;
    SetFromScreenPoint(data.position);
}

void Slider::OnPointerUp(PointerEventData&) {
    m_dragging = false;
}

void Slider::Update() {
    if (!m_dragging) return;
    Engine* e = Engine::TryGet();
    const PointerEventData* pointer = e ? e->Events().Pointer(m_dragPointer) : nullptr;
    // Ends the drag even if no OnPointerUp arrived, for instance when the pointer is gone.
    if (!pointer || !pointer->pressed) {
        m_dragging = false;
        return;
    }
    SetFromScreenPoint(pointer->position);
}

}  // namespace engine
