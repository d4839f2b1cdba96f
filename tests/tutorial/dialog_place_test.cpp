// Where the dialogue box goes: whole inside its bounds, off everything it must not hide, as near as that
// allows to where it was asked to sit.
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "tutorial/testui.h"

namespace tutorial_test {
namespace {

// A 940 by 280 box centred on its pivot, in a 1080 by 1920 area centred on the origin.
const engine::UiRect kBox{-470.0f, -140.0f, 940.0f, 280.0f};
const engine::UiRect kBounds{-540.0f, -960.0f, 1080.0f, 1920.0f};
// The places tried are this far apart down the area, so the nearest free place is found to within it.
constexpr float kStep = (1920.0f - 280.0f) / 64.0f + 0.01f;

struct PlaceCase {
    const char* what;
    glm::vec2 wanted;
    std::vector<engine::UiRect> avoid;
    glm::vec2 nearest;  // the nearest place that is inside and free
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.what;
}

class DialogPlace : public testing::TestWithParam<PlaceCase> {};

bool Meets(glm::vec2 p, const engine::UiRect& r) {
    return p.x + kBox.x < r.x + r.width && r.x < p.x + kBox.x + kBox.width && p.y + kBox.y < r.y + r.height &&
           r.y < p.y + kBox.y + kBox.height;
}

TEST_P(DialogPlace, InsideOffWhatItMustNotHideAndNearestToWhereItWasAsked) {
    const PlaceCase& c = GetParam();
    const glm::vec2 p = testui::FreePlace(c.wanted, kBox, kBounds, c.avoid);
    EXPECT_GE(p.x + kBox.x, kBounds.x) << c.what;
    EXPECT_LE(p.x + kBox.x + kBox.width, kBounds.x + kBounds.width) << c.what;
    EXPECT_GE(p.y + kBox.y, kBounds.y) << c.what;
    EXPECT_LE(p.y + kBox.y + kBox.height, kBounds.y + kBounds.height) << c.what;
    for (const engine::UiRect& r : c.avoid)
        EXPECT_FALSE(Meets(p, r)) << c.what << ": the box meets a rectangle at y " << r.y;
    EXPECT_NEAR(p.x, c.nearest.x, kStep) << c.what;
    EXPECT_NEAR(p.y, c.nearest.y, kStep) << c.what;
}

// A band across the whole width, from y0 to y1.
engine::UiRect Band(float y0, float y1) {
    return {-540.0f, y0, 1080.0f, y1 - y0};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogPlace,
    testing::Values(PlaceCase{"room where it is asked for", {0, 330}, {}, {0, 330}},
                    PlaceCase{"asked for beyond the corner: pulled inside", {600, 2000}, {}, {70, 820}},
                    PlaceCase{"a machine row over the wanted place: just below it, the nearer side",
                              {0, 330},
                              {Band(200, 600)},
                              {0, 60}},
                    PlaceCase{"the target below and machines above: past the machines",
                              {0, 330},
                              {Band(200, 600), Band(-300, 60)},
                              {0, 740}},
                    PlaceCase{"a narrow thing at the left edge: the box moves aside from it",
                              {0, 0},
                              {{-540, -100, 100, 200}},
                              {70, 0}}));

TEST(DialogPlaceCrowded, WithNoFreePlaceTheBoxCoversTheLeastItCan) {
    // The lower half is taken, and the upper half has a row that a box could only half avoid.
    const std::vector<engine::UiRect> avoid = {Band(-960, 0), Band(500, 560)};
    const glm::vec2 p = testui::FreePlace(glm::vec2(0, -500), kBox, kBounds, avoid);
    EXPECT_FALSE(Meets(p, avoid[0])) << "a box that fits between the two must go there";
    EXPECT_FALSE(Meets(p, avoid[1]));
    const std::vector<engine::UiRect> all = {Band(-960, 960), Band(500, 960)};
    const glm::vec2 q = testui::FreePlace(glm::vec2(0, 800), kBox, kBounds, all);
    EXPECT_LE(q.y + kBox.y + kBox.height, 500.0f + kStep) << "it keeps off the part covered twice";
}

}  // namespace
}  // namespace tutorial_test
