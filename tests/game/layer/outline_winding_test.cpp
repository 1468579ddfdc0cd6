#include "game/layer/outline_winding.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A 10 x 10 square from (0, 0), counter-clockwise.
const std::vector<glm::vec2> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// A U: two 2-wide posts joined at the bottom, open between x 2 and 8 above y 2.
const std::vector<glm::vec2> kCup{{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {2, 2}, {2, 10}, {0, 10}};

struct WindingCase {
    const char* name;
    const std::vector<glm::vec2>* outline;
    glm::vec2 point;
    bool inside;
};

class OutlineWindingTest : public ::testing::TestWithParam<WindingCase> {};

TEST_P(OutlineWindingTest, PointIsInsideExactlyWhenTheOutlineWindsAroundIt) {
    const WindingCase& test = GetParam();
    EXPECT_EQ(OutlineWinding(*test.outline, test.point) != 0, test.inside) << test.name;
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, OutlineWindingTest,
    ::testing::Values(WindingCase{"square centre", &kSquare, {5, 5}, true},
                      WindingCase{"left of square", &kSquare, {-1, 5}, false},
                      WindingCase{"right of square", &kSquare, {11, 5}, false},
                      WindingCase{"above square", &kSquare, {5, 11}, false},
                      // Both sides' crossings lie at or right of a point on the left edge, and
                      // they cancel; on the right edge only that edge's crossing counts.
                      WindingCase{"on left edge", &kSquare, {0, 5}, false},
                      WindingCase{"on right edge", &kSquare, {10, 5}, true},
                      WindingCase{"in left post of cup", &kCup, {1, 6}, true},
                      WindingCase{"in the cup's opening", &kCup, {5, 6}, false},
                      WindingCase{"in the cup's floor", &kCup, {5, 1}, true},
                      WindingCase{"in right post of cup", &kCup, {9, 9}, true}));

TEST(OutlineWinding, ClockwiseOutlineWindsTheOtherWayButStillContains) {
    const std::vector<glm::vec2> clockwise(kSquare.rbegin(), kSquare.rend());
    EXPECT_EQ(OutlineWinding(kSquare, {5, 5}), -OutlineWinding(clockwise, {5, 5}));
    EXPECT_NE(OutlineWinding(clockwise, {5, 5}), 0);
}

TEST(OutlineWinding, EmptyOutlineContainsNothing) {
    EXPECT_EQ(OutlineWinding({}, {0, 0}), 0);
}

} // namespace
