#pragma once
// The stations of the play scene, counted and placed in one place: the scene builders make this many and
// put them here, check-tables holds the tables to these counts, and the dishwasher row takes its pose and
// its channel covers from the number of places open (GameData::WasherNum).
#include <array>

#include <glm/vec3.hpp>

namespace station_layout {

inline constexpr int kDishwashers = 9;    // one per row of the washer table
inline constexpr int kDisinMachines = 8;  // one per row of the disinfection table
inline constexpr int kPortsPerMachine = 4;
inline constexpr int kDrawers = 8;  // one per drawer kind

// Washer places fill a grid of three columns and three rows, in an order that keeps the row compact for
// every number of places: two side by side, then a square of four, then three columns.
struct Cell {
    int column;
    int row;
};
inline constexpr std::array<Cell, kDishwashers> kWasherCells = {
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}};

// The place that opens a grid row: the first whose cell lies in it.
constexpr int FirstPlaceInRow(int row) {
    for (int place = 0; place < kDishwashers; ++place)
        if (kWasherCells[place].row == row) return place;
    return kDishwashers;
}

// The covers of the wash channel lie between the grid rows: cover i shows once a place of row i + 1 is open.
inline constexpr int kChannelLids = 2;
constexpr bool ChannelLidShown(int lid, int places) {
    return places > FirstPlaceInRow(lid + 1);
}

// The row's node, scaled and placed so that the places open fill the wash camera's view.
struct RowPose {
    glm::vec3 scale;
    glm::vec3 position;
};
constexpr RowPose WasherRowPose(int places) {
    switch (places) {
        case 2:
        case 4:
            return {glm::vec3(1.9f), glm::vec3(0.3f, 1.5f, 6.0f)};
        case 6:
            return {glm::vec3(1.27f), glm::vec3(-1.1f, 1.5f, 6.0f)};
        case kDishwashers:
            return {glm::vec3(1.63f), glm::vec3(-1.1f, -0.37f, 10.19f)};
        default:
            return {glm::vec3(1.3f), glm::vec3(-1.1f, 0.15f, 6.0f)};
    }
}

}  // namespace station_layout
