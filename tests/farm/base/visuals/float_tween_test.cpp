// The float tween.
#include "farm/base/visuals/float_tween.h"

#include <gtest/gtest.h>

using sun_vale::FloatTween;

// Steps a tween by hand through whole, interrupted and refused movements, checking its value and
// whether it still runs.
TEST(FloatTween, MovesLinearlyAndReportsTheUpdateThatEnds) {
    FloatTween tween(0);
    tween.start(10, 2);
    EXPECT_TRUE(tween.update(0.5f));
    // A quarter of the 2 seconds has passed, so a quarter of the way to 10.
    EXPECT_EQ(tween.value(), 2.5f);
    tween.update(0.5f);
    EXPECT_EQ(tween.value(), 5);
    tween.update(0.5f);
    EXPECT_EQ(tween.value(), 7.5f);
    EXPECT_TRUE(tween.update(0.5f)) << "the update that ends the movement still answers true";
    EXPECT_EQ(tween.value(), 10);
    EXPECT_FALSE(tween.is_active());
    EXPECT_FALSE(tween.update(0.5f));
}

TEST(FloatTween, StartsFinishesAndRestarts) {
    FloatTween tween(4);
    tween.start(8, 0);
    tween.start(8, -1);
    EXPECT_FALSE(tween.is_active()) << "no duration, no movement";
    tween.finish();
    EXPECT_EQ(tween.value(), 4) << "finishing an idle tween changes nothing";

    tween.start(8, 1);
    tween.update(0.5f);
    tween.start(0, 0);
    EXPECT_TRUE(tween.is_active()) << "a start without duration leaves the running movement";
    // Half of the way from 4 to 8 gave 6; half of the new way from 6 to 0 gives 3.
    tween.start(0, 2);  // again from the current 6
    tween.update(1);
    EXPECT_EQ(tween.value(), 3);
    tween.set_value(100);
    EXPECT_TRUE(tween.is_active());
    // Finishing jumps to the target 0, whatever set_value put there meanwhile.
    tween.finish();
    EXPECT_EQ(tween.value(), 0);
}
