// Where the dialogue box goes round its target: inside the safe area, never over the target.
#include <gtest/gtest.h>

#include "tutorial/testui.h"

namespace tutorial_test {
namespace {

struct PlaceCase {
    const char* what;
    glm::vec2 anchor;
    glm::vec2 offset;
    glm::vec2 expected;
};

// A 940 by 280 box centred on its pivot, in a 1080 by 1920 area centred on the origin, keeping 170 round
// the target free.
const engine::UiRect kBox{-470.0f, -140.0f, 940.0f, 280.0f};
const engine::UiRect kBounds{-540.0f, -960.0f, 1080.0f, 1920.0f};
constexpr glm::vec2 kClear{170.0f, 170.0f};

class DialogPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(DialogPlace, StaysInsideAndOffTheTarget) {
    const PlaceCase& c = GetParam();
    const glm::vec2 p = testui::PlaceBox(c.anchor, c.offset, kBox, kBounds, kClear);
    EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.what;
    EXPECT_GE(p.x + kBox.x, kBounds.x) << c.what;
    EXPECT_LE(p.x + kBox.x + kBox.width, kBounds.x + kBounds.width) << c.what;
    EXPECT_GE(p.y + kBox.y, kBounds.y) << c.what;
    EXPECT_LE(p.y + kBox.y + kBox.height, kBounds.y + kBounds.height) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogPlace,
    testing::Values(PlaceCase{"room on the side asked for", {0, 0}, {0, 330}, {0, 330}},
                    PlaceCase{"a target near the left edge: pushed right", {-400, 0}, {0, 330}, {-70, 330}},
                    PlaceCase{"a target near the right edge: pushed left", {450, -200}, {0, 330}, {70, 130}},
                    PlaceCase{"no room above: below the target instead", {0, 800}, {0, 330}, {0, 470}},
                    PlaceCase{"no room below: above the target instead", {0, -850}, {0, -330}, {0, -520}},
                    PlaceCase{
                        "an offset too short to clear the target: moved out to clear it, below as above "
                        "has no room",
                        {0, 700},
                        {0, 200},
                        {0, 390}}));

}  // namespace
}  // namespace tutorial_test
