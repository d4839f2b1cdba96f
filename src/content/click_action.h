#pragma once
// A tap handler authored on a scene object: what a button in the 3D scene does when tapped (the drawers'
// sell buttons, the disinfection area's two arrows). Scene objects only: the action's captured references
// are copied as they are.
#include <functional>

#include "platform/component.h"
#include "platform/pointer.h"

namespace content {

class ClickAction : public engine::Cloneable<ClickAction>, public engine::IPointerClickHandler {
public:
    ClickAction() = default;
    explicit ClickAction(std::function<void()> action) : onClick(std::move(action)) {}

    void OnPointerClick(engine::PointerEventData& /*data*/) override {
        if (onClick) onClick();
    }

    std::function<void()> onClick;
};

}  // namespace content
