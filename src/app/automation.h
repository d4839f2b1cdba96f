#pragma once
// The automation driver: scripts of player actions run through the real event system, and the JSON state
// dump. Its words are fixed in AUTOMATION.md; tests use the same operations from C++.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/frame_runner.h"

namespace engine {
class GameObject;
}

namespace scullery {

class AutomationDriver {
public:
    explicit AutomationDriver(FrameRunner& runner) : m_runner(runner) {}

    // Runs a whole script. Returns 0, or 3 after printing "FILE:LINE: message" on stderr.
    int RunFile(const std::filesystem::path& file);
    int RunText(std::string_view text, const std::string& sourceName);

    // One operation each; false with LastError() when it cannot be carried out.
    bool Frames(int n);
    bool Wait(float seconds);
    bool Tap(const std::string& path);
    bool Down(const std::string& path);
    bool DownAt(glm::vec2 pixel);
    bool Move(const std::string& path);
    bool MoveAt(glm::vec2 pixel);
    bool Up();
    bool Hold(const std::string& path, float seconds);
    bool Slide(const std::vector<std::string>& paths);
    bool Key(const std::string& name);
    bool Pause();
    bool Resume();
    void Quit();
    bool Screenshot(const std::filesystem::path& file);

    std::string DumpJson() const;                   // the state dump, as text
    std::string TreeJson(const std::string& path);  // empty (and LastError) when the path names nothing
    bool WriteOrPrint(const std::string& text, const std::string& file);

    const std::string& LastError() const { return m_error; }
    bool Quitted() const { return m_quit; }
    // The point a finger aims at for this object: its collider's centre seen by the main camera, or the
    // centre of its UI rectangle. False when it has neither.
    bool ScreenPointOf(const std::string& path, glm::vec2& out);
    // ScreenPointOf for a press: also false when no finger could press the object there (not shown, off
    // the screen, or under the interface); LastError names the object and the reason.
    bool PressPointOf(const std::string& path, glm::vec2& out);

private:
    bool Fail(std::string message);
    void Inject(engine::InputEvent::Type type, glm::vec2 position);

    FrameRunner& m_runner;
    glm::vec2 m_pointer{0.0f};
    bool m_quit = false;
    std::string m_error;
};

// Screen point of an object (defined with the camera and UI code in screen_point.cpp).
bool FindScreenPoint(engine::GameObject& object, glm::vec2& out);
// Why a finger aiming at `point` would not press `object`, as a phrase after its path ("is off the
// screen: ..."); empty when it would. A world object in front of it is no reason: a finger there presses
// the front one, as a player would.
std::string WhyFingerMisses(engine::GameObject& object, glm::vec2 point);
// Why no finger can touch the screen at `point` ("(x, y) lies outside the WxH window"); empty when one can.
std::string OffScreen(glm::vec2 point);

}  // namespace scullery
