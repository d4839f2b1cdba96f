#pragma once
// The automation driver: scripts of player actions run through the real event system, and the JSON state
// dump. Its words are fixed in AUTOMATION.md; tests use the same operations from C++.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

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

    std::string DumpJson() const;  // the state dump, as text
    // The state dump as a JSON value. full false leaves out what grows with play: `errors` (a long run
    // reads its new error lines through ErrorsSince instead of copying all of them each time), and
    // `analytics`, `sounds` and `haptics`.
    nlohmann::ordered_json DumpState(bool full = true) const;
    // The error-level log lines written since `cursor` (the count of error lines already read, 0 at
    // start-up), in order; moves the cursor past them.
    std::vector<std::string> ErrorsSince(size_t& cursor) const;
    std::string TreeJson(const std::string& path);  // empty (and LastError) when the path names nothing
    bool WriteOrPrint(const std::string& text, const std::string& file);

    double GameTime() const;        // seconds of game time so far
    glm::ivec2 ScreenSize() const;  // the window's size in the pixels of screen points
    const std::string& LastError() const { return m_error; }
    bool Quitted() const { return m_quit; }
    // The point a finger aims at for this object: its collider's centre seen by the main camera, or the
    // centre of its UI rectangle. False when it has neither.
    bool ScreenPointOf(const std::string& path, glm::vec2& out);
    // ScreenPointOf for a press: also false when no finger could press the object there (not shown, off
    // the screen, or under the interface); LastError names the object and the reason.
    // takerAt, when given, receives the path of what a press there is delivered to (empty for nothing).
    bool PressPointOf(const std::string& path, glm::vec2& out, std::string* takerAt = nullptr);
    // The path of the object a press at `point` is delivered to (the first thing hit there, or the first of
    // its parents that handles presses); empty when the press would reach no handler.
    std::string PressTakerAt(glm::vec2 point) const;
    // The path of the object that handles presses made on `path` (itself or a parent); empty when none does.
    std::string PressTakerOf(const std::string& path) const;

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
// taker, when given, receives what the press would be delivered to (nullptr for nothing).
std::string WhyFingerMisses(engine::GameObject& object, glm::vec2 point,
                            engine::GameObject** taker = nullptr);
// The object a press aimed at `object` or made at `point` is delivered to, or nullptr when nothing handles
// it.
engine::GameObject* PressTaker(engine::GameObject& object);
engine::GameObject* PressTakerAt(glm::vec2 point);
// Why no finger can touch the screen at `point` ("(x, y) lies outside the WxH window"); empty when one can.
std::string OffScreen(glm::vec2 point);

}  // namespace scullery
