/*
 * Turns a frame's backend events into the state that input queries read. BeginFrame first clears
 * what lasts a single frame, then applies the events in order. Mouse and touch events are also
 * logged in m_changes, where the mouse has pointer id -1 and a touch its finger id. The held
 * button, live touches and last mouse position carry over between frames.
 */
#include "platform/input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame(const std::vector<InputEvent>& events) {
    m_changes.clear();
    m_keysDown.clear();
    m_mousePressedThisFrame = false;
    m_mouseReleasedThisFrame = false;
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(m_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // This also replaces Began, so a touch reports its start for one frame only.
    for (Touch& t : m_touches)
        t.phase = TouchPhase::Stationary;

    for (const InputEvent& e : events) {
        using T = InputEvent::Type;
        switch (e.type) {
            case T::PointerDown:
                m_deviceType = DeviceType::Desktop;
                m_mouseDown = true;
                m_mousePressedThisFrame = true;
                m_mousePosition = e.position;
                m_changes.push_back({PointerChange::Kind::Down, -1, e.position});
                break;
            case T::PointerMove:
                m_mousePosition = e.position;
                m_changes.push_back({PointerChange::Kind::Move, -1, e.position});
                break;
            case T::PointerUp:
                m_mouseDown = false;
                // A click that starts and ends in one batch leaves m_mouseDown false, but both
                // frame flags true.
                m_mouseReleasedThisFrame = true;
                m_mousePosition = e.position;
                m_changes.push_back({PointerChange::Kind::Up, -1, e.position});
                break;
            case T::TouchDown:
                m_deviceType = DeviceType::Handheld;
                m_touches.push_back({e.fingerId, e.position, TouchPhase::Began});
                m_changes.push_back({PointerChange::Kind::Down, e.fingerId, e.position});
                break;
            case T::TouchMove:
                for (Touch& t : m_touches)
                    if (t.fingerId == e.fingerId) {
                        t.position = e.position;
                        // A touch that begins and moves in the same frame stays Began, so its
                        // start isn't lost; only the position updates.
                        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                    }
                m_changes.push_back({PointerChange::Kind::Move, e.fingerId, e.position});
                break;
            case T::TouchUp:
                for (Touch& t : m_touches)
                    if (t.fingerId == e.fingerId) {
                        t.position = e.position;
                        // The ended touch stays listed until the next BeginFrame, so it can still
                        // be read. A tap within one batch shows only as Ended here, while
                        // m_changes keeps both Down and Up.
                        t.phase = TouchPhase::Ended;
                    }
                m_changes.push_back({PointerChange::Kind::Up, e.fingerId, e.position});
                break;
            case T::KeyDown:
                m_keysDown.push_back(e.key);
                break;
            case T::Resize:
                m_screenSize = e.size;
                break;
            case T::Pause:
            case T::Resume:
            case T::Quit:
                break;  // the engine handles these
        }
    }
}

bool Input::GetKeyDown(const std::string& key) const {
    return std::find(m_keysDown.begin(), m_keysDown.end(), key) != m_keysDown.end();
}

SafeArea Input::GetSafeArea() const {
    // Once set, the area no longer follows resizes; until then it is computed from the current
    // screen size.
    if (m_hasSafeArea) return m_safeArea;
    return SafeArea{0, 0, static_cast<float>(m_screenSize.x), static_cast<float>(m_screenSize.y)};
}

}  // namespace engine
