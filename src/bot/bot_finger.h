#pragma once
// The play bot's finger: presses, holds, slides and drags at screen points through the automation driver,
// exactly as a script's would. Before it presses it asks what a finger there would reach, so a press that
// would land on the wrong object, or on nothing that handles it, is reported instead of made.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/automation.h"

namespace scullery::bot {

class Finger {
public:
    // Told about every press the game would not deliver to its aim: the aim, and what went wrong.
    using MissReport = std::function<void(const std::string& aim, const std::string& what)>;

    // trace, when given, gets a line for every gesture: its game time and what the finger pressed.
    Finger(AutomationDriver& driver, MissReport onMiss, std::ostream* trace = nullptr)
        : m_driver(driver), m_onMiss(std::move(onMiss)), m_trace(trace) {}

    // Each false when the finger could not do it (LastReason says why); a press that would go astray is
    // also reported through MissReport.
    bool Tap(const std::string& path);
    bool Hold(const std::string& path, float seconds);
    bool Slide(const std::vector<std::string>& paths);
    // Presses at `from`, moves to `to` in a few steps and lifts there: a drag of a rail.
    bool Drag(glm::vec2 from, glm::vec2 to);
    // Runs frames for `seconds` of game time.
    void Wait(float seconds);
    // Waits (up to `limit` seconds) until the object's screen point holds still: the camera has settled or
    // the tween that carried it has ended.
    void WaitUntilStill(const std::string& path, float limit);

    // The object can be pressed now at its screen point, and the press would reach it.
    bool CanPress(const std::string& path);
    bool ScreenPoint(const std::string& path, glm::vec2& out) { return m_driver.ScreenPointOf(path, out); }
    // What a press at the point would reach (a path), empty for nothing.
    std::string TakerAt(glm::vec2 point) const { return m_driver.PressTakerAt(point); }
    std::string TakerOf(const std::string& path) const { return m_driver.PressTakerOf(path); }
    glm::vec2 ScreenSize() const { return glm::vec2(m_driver.ScreenSize()); }
    const std::string& LastReason() const { return m_reason; }
    double Time() const;
    int Presses() const { return m_presses; }

private:
    // The press point of `path` when a finger there reaches what handles presses on it.
    bool Aim(const std::string& path, glm::vec2& point, bool report);
    void Trace(const char* gesture, const std::vector<std::string>& paths);

    AutomationDriver& m_driver;
    MissReport m_onMiss;
    std::ostream* m_trace;
    std::string m_reason;
    int m_presses = 0;
};

}  // namespace scullery::bot
