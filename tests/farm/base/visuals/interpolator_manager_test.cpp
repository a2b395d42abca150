// The arc path: its three keys, its clock and its points.
#include "farm/base/visuals/interpolator_manager.h"

#include <gtest/gtest.h>

using sun_vale::InterpolatorManager;
using ArcPoint = InterpolatorManager::Vector;

// Checks a path through three keys, at the start, the middle and the end of its duration. Setters
// only take effect on the curve once rebuild has run, while advance moves a separate clock that
// current_point uses to pick the place on the curve.
TEST(InterpolatorManager, ANewArcRisesThirtyAboveTheMiddleAndStartsAndEndsAtRest) {
    InterpolatorManager arc;
    arc.rebuild();
    const auto& keys = arc.curve().keys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].value, ArcPoint(200, 200));
    EXPECT_EQ(keys[0].time, 0);
    // The middle of the ends is (500, 400), and a height of 30 is taken off y because up is
    // smaller.
    EXPECT_EQ(keys[1].value, ArcPoint(500, 370));
    EXPECT_EQ(keys[1].time, 5);
    EXPECT_EQ(keys[2].value, ArcPoint(800, 600));
    EXPECT_EQ(keys[2].time, 10);

    EXPECT_EQ(arc.point_at(0), ArcPoint(200, 200));
    EXPECT_EQ(arc.point_at(5), ArcPoint(500, 370));
    EXPECT_EQ(arc.point_at(10), ArcPoint(800, 600));
    // Times outside 0 to 10 hold the nearest end.
    EXPECT_EQ(arc.point_at(12), ArcPoint(800, 600));
    EXPECT_EQ(arc.point_at(-1), ArcPoint(200, 200));
    // Half the way between the neighbouring keys: (800 - 200) / 2 = 300 and (600 - 200) / 2 = 200.
    EXPECT_EQ(arc.curve().keys()[1].out_tangent, ArcPoint(300, 200));
    EXPECT_EQ(arc.curve().keys()[1].in_tangent, ArcPoint(300, 200));
    EXPECT_EQ(arc.curve().keys()[0].out_tangent, ArcPoint()) << "the start at rest";
    EXPECT_EQ(arc.curve().keys()[2].in_tangent, ArcPoint()) << "the end at rest";
    const ArcPoint quarter = arc.point_at(2.5f);
    // Halfway between two keys the curve is their mean less an eighth of the second tangent: 350 -
    // 300 / 8 = 312.5, and 285 - 200 / 8 = 260.
    EXPECT_FLOAT_EQ(quarter.x, 312.5f);
    EXPECT_FLOAT_EQ(quarter.y, 260);
}

TEST(InterpolatorManager, TheClockStopsAtTheDuration) {
    InterpolatorManager arc;
    arc.set_start(ArcPoint(0, 0));
    arc.set_end(ArcPoint(100, 0));
    arc.rebuild();
    const float progress[] = {0.4f, 0.8f, 1};
    const bool finished[] = {false, false, true};
    for (int i = 0; i < 3; ++i) {
        arc.advance(4);
        // The third step would reach 12 but is held at 10.
        EXPECT_EQ(arc.elapsed(), i < 2 ? 4.0f * float(i + 1) : 10.0f) << i;
        EXPECT_FLOAT_EQ(arc.progress(), progress[i]) << i;
        EXPECT_EQ(arc.is_finished(), finished[i]) << i;
    }
    EXPECT_EQ(arc.current_point(), ArcPoint(100, 0));

    InterpolatorManager instant;
    instant.set_duration(0);
    instant.rebuild();
    // No duration counts as complete at once, with no division of zero by zero.
    EXPECT_EQ(instant.progress(), 1);
    EXPECT_TRUE(instant.is_finished());
    EXPECT_EQ(instant.current_point(), ArcPoint(800, 600)) << "the end key wins at time 0";
}

TEST(InterpolatorManager, ARebuildKeepsTheClockAndTheShapeParametersReachTheCurve) {
    InterpolatorManager arc;
    // The clock moves before the curve is built, and the rebuild must not set it back.
    arc.advance(3);
    arc.set_height(0);
    arc.set_tension(1);
    arc.rebuild();
    EXPECT_EQ(arc.elapsed(), 3);
    EXPECT_EQ(arc.curve().tension(), 1);
    EXPECT_EQ(arc.curve().bias(), 0);
    EXPECT_EQ(arc.point_at(5), ArcPoint(500, 400)) << "no height: the middle of the straight line";
    // Tangents are scaled by one minus the tension, which is 0 here.
    EXPECT_EQ(arc.curve().keys()[1].out_tangent, ArcPoint()) << "full tension flattens the middle";
}
