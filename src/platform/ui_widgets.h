#pragma once
// Interactive UI widgets. Each takes presses and clicks itself, so a press on its image (or on a child
// graphic without handlers of its own) stops at the widget.
#include <string>

#include "platform/object.h"
#include "platform/pointer.h"
#include "platform/ui_event.h"

namespace engine {

class Graphic;
class RectTransform;

class Button final : public Cloneable<Button>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    bool interactable = true;
    UiEvent<> onClick;  // a click while interactable and enabled
    // The squash a press gives the button (1: none): it shrinks to this scale at once and springs back
    // after the release, so a finger feels the press land. Its image's shape sinks into its lip meanwhile.
    float pressScale = 1.0f;

    bool IsPressed() const { return m_pressed; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;
    void Update() override;

private:
    void SetPressed(bool pressed);
    bool m_pressed = false;
    float m_springTime = -1.0f;  // seconds into the spring back after a release; below 0 while at rest
    glm::vec3 m_restScale{1.0f};
};

class Toggle final : public Cloneable<Toggle>, public IPointerDownHandler, public IPointerClickHandler {
public:
    bool interactable = true;
    // Fires with the new value, only when the value changes (a click, or SetIsOn with another value).
    UiEvent<bool> onValueChanged;
    // The child (path from the toggle's object) whose graphic shows while on; resolved in Awake, so copies
    // find their own. SetGraphic sets it directly.
    std::string graphicPath;

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGraphic(Graphic* graphic);
    Graphic* GetGraphic() const { return m_graphic.Get(); }

    void Awake() override;
    void OnEnable() override { UpdateGraphic(); }
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerClick(PointerEventData& data) override;

private:
    void UpdateGraphic();
    bool m_isOn = false;
    Ref<Graphic> m_graphic;
};

// A horizontal slider, left to right. A press sets the value from the pointer and it follows the held
// pointer. The fill child spans from the left to the value, the handle child sits at the value.
class Slider final : public Cloneable<Slider>, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;  // only on a change
    std::string fillRectPath;       // children by path from the slider's object, resolved in Awake
    std::string handleRectPath;

    float Value() const { return m_value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

    void Awake() override;
    void OnEnable() override { UpdateVisuals(); }
    void Update() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

private:
    float Clamp(float value) const;
    void SetFromScreenPoint(glm::vec2 screenPoint);
    void UpdateVisuals();
    float m_value = 0.0f;
    int m_dragPointer = 0;
    bool m_dragging = false;
    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
};

}  // namespace engine
