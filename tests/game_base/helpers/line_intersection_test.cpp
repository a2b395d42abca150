// Where two infinite lines meet.
#include "game_base/helpers/line_intersection.h"

#include <gtest/gtest.h>

namespace quill::math {
namespace {

TEST(LineIntersection, CrossingParallelAndBeyondTheSegments) {
    Point2<float> point(-1, -1);
    ASSERT_TRUE(line_intersection({0, 0}, {10, 10}, {10, 0}, {0, 10}, point));
    EXPECT_FLOAT_EQ(point.x, 5);
    EXPECT_FLOAT_EQ(point.y, 5);
    // The lines are infinite: the meeting point may lie outside both segments.
    ASSERT_TRUE(line_intersection({0, 0}, {1, 0}, {5, 3}, {5, 4}, point));
    EXPECT_FLOAT_EQ(point.x, 5);
    EXPECT_FLOAT_EQ(point.y, 0);
    point = Point2<float>(-1, -1);
    EXPECT_FALSE(line_intersection({0, 0}, {1, 1}, {0, 1}, {2, 3}, point));
    EXPECT_FALSE(line_intersection({0, 0}, {0, 0}, {0, 1}, {2, 3}, point)) << "a line of one point has no direction";
    EXPECT_EQ(point, Point2<float>(-1, -1));
}

}  // namespace
}  // namespace quill::math
