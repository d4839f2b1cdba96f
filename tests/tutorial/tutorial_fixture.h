#pragma once
// The real game booted headless, and what the tutorial tests need to play it: the guide section of the
// dump, the paths of the stations and buttons the guides point at, and the player's action that moves
// the first-play tutorial on from each of its guides.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "support/game_harness.h"
#include "tables/tableware_kinds.h"

namespace engine {
class GameObject;
}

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

    // Clean pieces of the first tableware row of `kind` put on the cabinet rail, as collected pieces go.
    void PutOnCabinetRail(Tableware kind, int pieces);
    // A player past the first tutorial whose cabinet is open, with eight clean plates waiting on the
    // cabinet rail, goes into the cabinet view: guide 111 is up. `prefs` come on top (gold, washers bought).
    void StartCabinetTutorial(const std::vector<Pref>& prefs = {});
    // Plays what the current cabinet guide asks for, on the drawer the guide rings (111 to 114).
    int AdvanceCabinet();
    // A player past the first tutorial who buys the fourth disinfection machine: guide 110 is up.
    void ReachSecondMachineHint();
    // Plays from a fresh start (or the start of the cabinet tutorial) up to guide `id`.
    void ReachGuide(int id);

    // The current guide's dialogue card is whole inside the safe area, off the main window's bars and off
    // the point it follows; the pointing hand is whole on screen.
    void ExpectCardAndHandOnScreen(int id);
};

// An [x, y] pair of the dump as a point.
glm::vec2 PointOf(const nlohmann::ordered_json& pair);

// The screen corners of a collider's box, as the main camera shows them; none without a box.
std::vector<glm::vec3> BoxOnScreen(const engine::GameObject& go);
// Where on screen a finger presses the object: its box, or without one the boxes of its shown children
// (a drawer's row of slots). Empty (min above max) when there is none.
struct ScreenBox {
    glm::vec2 min{1.0e9f};
    glm::vec2 max{-1.0e9f};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Contains(glm::vec2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
};
ScreenBox PressedShapeOnScreen(const engine::GameObject& go);
// Where a finger aims at the object at `path` on screen.
glm::vec2 AimOf(const std::string& path);

}  // namespace tutorial_test
