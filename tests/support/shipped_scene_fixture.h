#pragma once
// The shipped play scene driven as a player drives it, with the few moves several tests need to get a scene
// into shape: waiting for a view to settle, washing loads on to the disinfection rail, the main window's
// shortcut buttons, and a press that is let go without becoming a tap.
#include <string>

#include <glm/glm.hpp>

#include "support/game_harness.h"

namespace testing_support {

class ShippedSceneFixture : public GameFixture {
protected:
    void Run(float seconds) { Driver().Wait(seconds); }
    // Frames until the main camera stops (a view switch's blend is over), then time for the rails and the
    // disinfection area to finish sliding.
    void Settle();
    // The path of a window's part, or a text saying what is missing (which the driver then refuses).
    std::string PartOf(const std::string& window, const std::string& part);
    // The main window's level and gold shortcuts, as --cheats shows them.
    void ShowShortcuts();
    // Each bought dishwasher takes an open basket of the wash rail, and the washed loads go on to the
    // disinfection rail: all by taps on the baskets and the washers.
    void WashIntoDisinfection();
    // A press at the point, let go away from everything so it does not become a tap. Returns the object
    // that took the press (nullptr: none).
    engine::GameObject* PressAndLetGo(glm::vec2 point);
    // Whether the state dump lists a progression event of that type and name among those sent.
    bool Reported(const std::string& type, const std::string& name);

    glm::vec2 m_away{-40.0f, -40.0f};  // off the window: a release there is over nothing
};

}  // namespace testing_support
