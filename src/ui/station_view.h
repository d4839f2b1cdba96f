#pragma once
// The stations the player moves between, and what each one is to the views, the main window and the
// automation: one row per station, so that a station added is a row added. The numbers are the game's
// own (GameManager::InterfaceNum, the dump's "view", the keys 1 to 3).
#include <array>
#include <string_view>

enum class StationView : int { None = 0, Wash = 1, Disin = 2, Cabinet = 3 };

// The gesture a press makes in the disinfection area (GameManager::DisinType).
enum class DisinGesture : int { None = 0, Fill = 1, Collect = 2 };

struct StationDescription {
    StationView view;
    std::string_view word;  // the rail's name in the dump and the driver ("wash", "disin", "cabinet")
    char key;               // the desktop key that shows it
};

inline constexpr std::array<StationDescription, 3> kStations = {{
    {StationView::Wash, "wash", '1'},
    {StationView::Disin, "disin", '2'},
    {StationView::Cabinet, "cabinet", '3'},
}};

// The row of a view; nullptr for StationView::None or a number no station has.
constexpr const StationDescription* Describe(StationView view) {
    for (const StationDescription& s : kStations)
        if (s.view == view) return &s;
    return nullptr;
}
