#pragma once
// A 3D button of a station (a drawer's sell button, the disinfection area's arrows): a tap on it calls
// onClick, which the scene binds to the station's operation. Scene objects only: the action's captured
// references are copied as they are.
#include <functional>
#include <utility>

#include "platform/component.h"
#include "platform/pointer.h"

// It takes the press too: without that the press would go up to the station that holds the button (a
// drawer), and a click only fires on the object that took the press.
class StationButton : public engine::Cloneable<StationButton>,
                      public engine::IPointerDownHandler,
                      public engine::IPointerClickHandler {
public:
    StationButton() = default;
    explicit StationButton(std::function<void()> action) : onClick(std::move(action)) {}

    void OnPointerDown(engine::PointerEventData& /*eventData*/) override {}
    void OnPointerClick(engine::PointerEventData& /*eventData*/) override {
        if (onClick) onClick();
    }

    std::function<void()> onClick;
};
