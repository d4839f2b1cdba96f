#pragma once
// Touch and mouse state for the frame, fed by the backend's events. The mouse's left button is the finger
// on a desktop (DeviceType::Desktop); touch events are touches (DeviceType::Handheld).
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class DeviceType { Desktop, Handheld };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

// What a backend delivers at the start of a frame. Screen positions are in pixels, origin bottom-left.
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        Pause,
        Resume,
        Quit,
        Resize
    };
    Type type = Type::PointerMove;
    glm::vec2 position{0.0f};
    int fingerId = 0;
    std::string key;     // KeyDown: "1", "2", "Escape", ...
    glm::ivec2 size{0};  // Resize: new screen size
};

struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left
};

class Input {
public:
    // Applies this frame's pointer events (called by the engine before step 2).
    void BeginFrame(const std::vector<InputEvent>& events);

    DeviceType GetDeviceType() const { return m_deviceType; }
    void SetDeviceType(DeviceType type) { m_deviceType = type; }
    int TouchCount() const { return static_cast<int>(m_touches.size()); }
    const Touch& GetTouch(int index) const { return m_touches.at(index); }
    bool GetMouseButton(int button) const { return button == 0 && m_mouseDown; }
    bool GetMouseButtonDown(int button) const { return button == 0 && m_mousePressedThisFrame; }
    bool GetMouseButtonUp(int button) const { return button == 0 && m_mouseReleasedThisFrame; }
    glm::vec2 MousePosition() const { return m_mousePosition; }
    bool GetKeyDown(const std::string& key) const;  // pressed this frame

    glm::ivec2 ScreenSize() const { return m_screenSize; }
    void SetScreenSize(glm::ivec2 size) { m_screenSize = size; }
    SafeArea GetSafeArea() const;  // the whole screen unless set
    void SetSafeArea(SafeArea area) {
        m_safeArea = area;
        m_hasSafeArea = true;
    }

    // Pointer transitions of this frame, in order, for the event system.
    struct PointerChange {
        enum class Kind { Down, Move, Up } kind;
        int pointerId;
        glm::vec2 position;
    };
    const std::vector<PointerChange>& PointerChanges() const { return m_changes; }

private:
    DeviceType m_deviceType = DeviceType::Desktop;
    std::vector<Touch> m_touches;
    bool m_mouseDown = false;
    bool m_mousePressedThisFrame = false;
    bool m_mouseReleasedThisFrame = false;
    glm::vec2 m_mousePosition{0.0f};
    std::vector<std::string> m_keysDown;
    std::vector<PointerChange> m_changes;
    glm::ivec2 m_screenSize{1080, 2340};
    SafeArea m_safeArea;
    bool m_hasSafeArea = false;
};

}  // namespace engine
