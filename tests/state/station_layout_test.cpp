// Where the dishwasher places stand and when the covers of the wash channel show.
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "state/station_layout.h"

namespace {

using namespace station_layout;

TEST(StationLayout, EveryPlaceHasACellOfItsOwnInTheThreeByThreeGrid) {
    std::set<std::pair<int, int>> cells;
    for (const Cell& c : kWasherCells) {
        EXPECT_TRUE(c.column >= 0 && c.column < 3 && c.row >= 0 && c.row < 3) << c.column << "," << c.row;
        cells.insert({c.column, c.row});
    }
    EXPECT_EQ(cells.size(), kWasherCells.size()) << "two places share a cell";
}

TEST(StationLayout, ChannelCoversShowWithTheFirstPlaceOfTheRowBeyondThem) {
    // places open: whether cover 0 (between rows 0 and 1) and cover 1 (between rows 1 and 2) show
    const struct {
        int places;
        bool first, second;
    } cases[] = {{0, false, false}, {2, false, false}, {3, true, false},
                 {6, true, false},  {7, true, true},   {9, true, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(ChannelLidShown(0, c.places), c.first) << c.places;
        EXPECT_EQ(ChannelLidShown(1, c.places), c.second) << c.places;
    }
}

}  // namespace
