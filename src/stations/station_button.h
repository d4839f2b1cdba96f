#pragma once
// A 3D button of a station (a drawer's sell button, the disinfection area's arrows): a tap on it calls
// onClick, which the scene binds to the station's operation. It takes the press itself, so a button placed
// on a station that handles presses (a drawer) still gets its tap.
#include <functional>

#include "platform/component.h"
#include "platform/pointer.h"

class StationButton : public engine::Cloneable<StationButton>,
                      public engine::IPointerDownHandler,
                      public engine::IPointerClickHandler {
public:
    void OnPointerDown(engine::PointerEventData& /*eventData*/) override {}
    void OnPointerClick(engine::PointerEventData& /*eventData*/) override {
        if (onClick) onClick();
    }

    std::function<void()> onClick;
};
