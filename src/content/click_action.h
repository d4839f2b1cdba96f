#pragma once
// A tap handler authored on a scene object: what a button in the 3D scene does when tapped (the drawers'
// sell buttons, the disinfection area's two arrows). Scene objects only: the action's captured references
// are copied as they are.
#include <functional>

#include "platform/component.h"
#include "platform/pointer.h"

namespace content {

// It takes the press too: without that the press would go up to the drawer that holds the button, and a
// click only fires on the object that took the press.
class ClickAction : public engine::Cloneable<ClickAction>,
                    public engine::IPointerDownHandler,
                    public engine::IPointerClickHandler {
public:
    ClickAction() = default;
    explicit ClickAction(std::function<void()> action) : onClick(std::move(action)) {}

    void OnPointerDown(engine::PointerEventData& /*data*/) override {}
    void OnPointerClick(engine::PointerEventData& /*data*/) override {
        if (onClick) onClick();
    }

    std::function<void()> onClick;
};

}  // namespace content
