#pragma once
// The moves every way of playing shares: going from station to station with the main window's buttons,
// between the two halves of the disinfection area with its arrows, closing the pop-up windows, and
// scrolling a rail until a basket is in reach.
#include <string>

#include "bot/bot_finger.h"
#include "bot/bot_observation.h"
#include "bot/bot_problems.h"

namespace scullery::bot {

class Moves {
public:
    Moves(Finger& finger, Problems& problems) : m_finger(finger), m_problems(problems) {}

    // One step towards `target` (the stations stand in a row: wash, disinfection, cabinet, and only the
    // neighbours' buttons are shown); false when already there or no button leads on.
    bool GoTo(View target, const Observation& o);
    // One press of an arrow towards half 0 or 1 of the disinfection area; false when it is in view.
    bool ToHalf(int half, const Observation& o);
    static int HalfInView(const Observation& o) { return o.areaX < -5.0f ? 1 : 0; }
    // Waits for the picture to settle after a change the player caused or saw begin: a new station in view
    // (the camera blends) or a drawer sliding open. True when it waited.
    bool Settle(const Observation& o);
    // Closes the award or the settings window when one is open.
    bool CloseWindows(const Observation& o);
    // One drag of the rail that brings `basketPath` towards the middle of the screen; false when it is in
    // reach already or cannot be brought nearer.
    bool ScrollTo(const std::string& rail, const std::string& basketPath, const Observation& o);

    Finger& Hand() { return m_finger; }
    Problems& Found() { return m_problems; }

private:
    Finger& m_finger;
    Problems& m_problems;
    View m_settledView = View::None;
    std::string m_settledDrawer;
};

// The buttons of the main window that lead from a view to its neighbours.
const char* ButtonTowards(View from, View to);

}  // namespace scullery::bot
