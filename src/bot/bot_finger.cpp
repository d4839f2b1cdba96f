/*
 * Turns gestures on named objects into presses at screen points through the automation driver.
 * Tap, Hold and Slide all pass through Aim, which finds the point and checks that the press would
 * land on the wanted handler, so a covered object is refused with a reason instead of pressing
 * what lies over it. Drag works on bare points and skips that check.
 */
#include "bot/bot_finger.h"

#include <ostream>

#include "bot/bot_problems.h"

#include <cmath>

namespace scullery::bot {

namespace {

// Seconds of a drag: a finger sweeps a rail in about a third of a second.
constexpr int kDragSteps = 4;

}  // namespace

// Called before the aim is checked, so the trace also holds gestures that then missed.
void Finger::Trace(const char* gesture, const std::vector<std::string>& paths) {
    if (!m_trace) return;
    *m_trace << Clock(Time()) << ' ' << gesture;
    for (const std::string& path : paths)
        *m_trace << ' ' << path;
    *m_trace << '\n';
}

double Finger::Time() const {
    return m_driver.GameTime();
}

// With report false the miss callback stays silent, which lets CanPress probe freely; the reason
// is stored either way. An object for which the driver names no press taker is accepted without
// comparison.
bool Finger::Aim(const std::string& path, glm::vec2& point, bool report) {
    std::string taker;
    if (!m_driver.PressPointOf(path, point, &taker)) {
        m_reason = m_driver.LastError();
        return false;
    }
    const std::string wanted = m_driver.PressTakerOf(path);
    if (wanted.empty() || taker == wanted) return true;
    m_reason = taker.empty()
                   ? "a press at its screen point reaches no handler"
                   : "a press at its screen point reaches '" + taker + "' instead of '" + wanted + "'";
    if (report && m_onMiss) m_onMiss(path, m_reason);
    return false;
}

bool Finger::CanPress(const std::string& path) {
    glm::vec2 point;
    return Aim(path, point, false);
}

// The aim is checked once: the presses go to the points found, as the driver's own tap, hold and slide
// would send them.
bool Finger::Tap(const std::string& path) {
    Trace("tap", {path});
    glm::vec2 point;
    if (!Aim(path, point, true)) return false;
    ++m_presses;
    return m_driver.DownAt(point) && m_driver.Up();
}

bool Finger::Hold(const std::string& path, float seconds) {
    Trace("hold", {path});
    glm::vec2 point;
    if (!Aim(path, point, true)) return false;
    ++m_presses;
    return m_driver.DownAt(point) && m_driver.Wait(seconds) && m_driver.Up();
}

// All points are found before the finger goes down, so one bad path means no press at all. The
// whole slide counts as one press.
bool Finger::Slide(const std::vector<std::string>& paths) {
    Trace("slide", paths);
    std::vector<glm::vec2> points;
    for (const std::string& path : paths) {
        glm::vec2 point;
        if (!Aim(path, point, true)) return false;
        points.push_back(point);
    }
    if (points.empty()) return false;
    ++m_presses;
    if (!m_driver.DownAt(points.front())) return false;
    for (size_t i = 1; i < points.size(); ++i)
        m_driver.MoveAt(points[i]);
    return m_driver.Up();
}

bool Finger::Drag(glm::vec2 from, glm::vec2 to) {
    if (m_trace)
        *m_trace << Clock(Time()) << " drag " << from.x << "," << from.y << " to " << to.x << "," << to.y
                 << "\n";
    if (!m_driver.DownAt(from)) {
        m_reason = m_driver.LastError();
        return false;
    }
    ++m_presses;
    // From x 0 to 100 the finger stops at 25, 50, 75 and 100. The cast matters: in whole numbers
    // step / 4 would be 0 until the last step.
    for (int step = 1; step <= kDragSteps; ++step)
        m_driver.MoveAt(from + (to - from) * (static_cast<float>(step) / kDragSteps));
    return m_driver.Up();
}

void Finger::Wait(float seconds) {
    m_driver.Wait(seconds);
}

// Still means moving less than half a pixel on both axes between two readings one frame apart. The
// far-off start values keep the first reading from counting. Reaching the limit returns just the
// same, so a caller cannot tell the two apart.
void Finger::WaitUntilStill(const std::string& path, float limit) {
    const double end = Time() + limit;
    glm::vec2 last{-1e9f};
    while (Time() < end) {
        glm::vec2 now{-2e9f};
        if (m_driver.ScreenPointOf(path, now) && std::abs(now.x - last.x) < 0.5f &&
            std::abs(now.y - last.y) < 0.5f)
            return;
        last = now;
        m_driver.Frames(1);
    }
}

}  // namespace scullery::bot
