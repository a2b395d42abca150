// Rounding floats to integers with halves away from zero.
#include "quill/math/round.h"

#include <gtest/gtest.h>

using namespace quill::math;

// Checks that round_to_int() picks the nearest integer and sends -20.5 to -21, and that
// round_point() treats each coordinate the same way.
TEST(Round, HalvesGoAwayFromZero) {
    const struct {
        float value;
        int rounded;
    } cases[] = {{20.5f, 21}, {-20.5f, -21}, {20.49f, 20}, {-20.49f, -20}, {0.0f, 0}, {-0.5f, -1}, {0.5f, 1}};
    for (const auto& c : cases) EXPECT_EQ(round_to_int(c.value), c.rounded) << c.value;
    EXPECT_EQ(round_point(Point2<float>(1.5f, -2.5f)), Point2<int>(2, -3));
}
