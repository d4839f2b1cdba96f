#pragma once
// The real game booted headless, and what the tutorial tests need to play it: the guide section of the
// dump, the paths of the stations and buttons the guides point at, and the player's action that moves
// the first-play tutorial on from each of its guides.
#include <string>

#include <nlohmann/json.hpp>

#include "support/game_harness.h"

namespace tutorial_test {

class TutorialFixture : public testing_support::GameFixture {
protected:
    void Run(float seconds) { Driver().Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    nlohmann::ordered_json Guide() const;

    static std::string WasherPath(int index);  // from 0, in table order
    static std::string PortPath(int line, int index);
    static std::string MainButtonPath(const std::string& field);  // "WashBtn", "DisinRightBtn", ...
    static std::string DrawerPath(int index);

    // Plays what the current guide asks for (the first-play tutorial), through the event system; the
    // guide id it started from, so a caller can tell whether it moved.
    int Advance();
};

}  // namespace tutorial_test
