// The 3D-animation spot's own clock: whole milliseconds, a pass that ends past its duration,
// loops that drop what lay beyond the end, and what a started, stopped or idle spot draws.
#include "farm/base/visuals/animation3d_spot.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <vector>

#include "farm/hud/hud_fixtures.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"

namespace {

using sun_vale::Animation3dSpot;

// A spot over a 10 x 10 red quad that travels 40 pixels right over its 4 s of play time.
void give_travelling_quad(Animation3dSpot& spot) {
    spot.set_animation(hud_test::quad_animation(0, 0, 10, 10, 0xFFFF0000u, 40));
}

// The colour at (x, 5) after drawing the spot at (0, 0) on a clear canvas.
std::uint32_t spot_pixel(Animation3dSpot& spot, int x) {
    // The canvas starts as 100 x 20 zero pixels, so a result of 0 means that nothing was drawn at
    // the sampled point.
    Brio::MemoryImage canvas;
    const std::vector<std::uint32_t> clear(100 * 20, 0u);
    canvas.SetBits(clear.data(), 100, 20, true);
    Brio::Graphics g(&canvas);
    spot.draw(g);
    // Row 5 runs through the 10-pixel-high quad, so only x decides whether the sample hits it. The
    // index is y times the canvas width plus x, so x must stay below 100.
    return canvas.GetBits()[5 * 100 + x];
}

TEST(Animation3dSpot, ASinglePassEndsOnTheUpdatePastItsDuration) {
    Animation3dSpot spot;
    spot.restart();
    EXPECT_FALSE(spot.is_playing()) << "no animation, no play";
    give_travelling_quad(spot);
    spot.set_play_duration(1.0f);
    spot.restart();
    int updates = 0;
    bool ended = false;
    // The cap of 200 makes a spot that never reports its end fail the count below instead of
    // hanging the test.
    while (!ended && updates < 200) {
        ended = spot.update(0.01f);
        ++updates;
    }
    EXPECT_EQ(updates, 101) << "1000 ms is still playing; 1010 ms is past the end";
    EXPECT_FALSE(spot.is_playing());
    EXPECT_TRUE(spot.is_stopped());
    // The clock goes back to 0 when the pass ends; it does not stay at 1010.
    EXPECT_EQ(spot.time_ms(), 0);
    EXPECT_FALSE(spot.update(0.01f)) << "a stopped spot's clock stands";
}

TEST(Animation3dSpot, ALoopDropsWhatLayBeyondTheEnd) {
    Animation3dSpot spot;
    give_travelling_quad(spot);
    spot.set_play_duration(1.0f);
    spot.set_looped(true);
    spot.restart();
    std::vector<int> times;
    for (int i = 0; i < 4; ++i) {
        // The fourth step reaches 1200 ms, past the 1000 ms pass. The clock restarts at 0, not at
        // the 200 ms left over, and update still returns false because a loop has no end to
        // report.
        EXPECT_FALSE(spot.update(0.3f));
        times.push_back(spot.time_ms());
    }
    EXPECT_EQ(times, (std::vector<int>{300, 600, 900, 0}));
    EXPECT_TRUE(spot.is_playing());
}

TEST(Animation3dSpot, SetTimePastTheEndStopsARunningPlayThatDoesNotLoop) {
    Animation3dSpot spot;
    give_travelling_quad(spot);
    spot.set_play_duration(1.0f);
    // The limit of 1000 ms is applied only while the spot plays, so 2000 is kept here, while 1500
    // after the restart below ends the play.
    spot.set_time(2.0f);
    EXPECT_EQ(spot.time_ms(), 2000) << "an idle spot only takes the time";
    spot.restart();
    spot.set_time(0.4f);
    EXPECT_TRUE(spot.is_playing());
    EXPECT_EQ(spot.time_ms(), 400);
    spot.set_time(1.5f);
    EXPECT_FALSE(spot.is_playing());
    EXPECT_EQ(spot.time_ms(), 0);
    spot.set_looped(true);
    spot.restart();
    spot.set_time(1.5f);
    EXPECT_TRUE(spot.is_playing()) << "a loop wraps instead";
    EXPECT_EQ(spot.time_ms(), 0);
}

TEST(Animation3dSpot, IdleDrawsNothingPlayingDrawsItsTimeStoppedTheFirstFrame) {
    Animation3dSpot spot;
    give_travelling_quad(spot);
    spot.set_play_duration(1.0f);
    EXPECT_EQ(spot_pixel(spot, 5), 0u) << "never started";
    spot.restart();
    // Half of the 1 s pass shows the quad 20 of its 40 pixels along, covering x from 20 to 30.
    // That is why 5 is empty and 25 is red.
    spot.update(0.5f);
    EXPECT_EQ(spot_pixel(spot, 5), 0u);
    EXPECT_NE(spot_pixel(spot, 25), 0u) << "half the pass: half the travel";
    spot.stop();
    EXPECT_NE(spot_pixel(spot, 5), 0u) << "stopped: the first frame";
    spot.set_visible(false);
    EXPECT_EQ(spot_pixel(spot, 5), 0u);
    spot.set_visible(true);
    // With a length of zero the 10 ms step is already past the end, so the loop wraps to 0.
    // Drawing must still find a frame, and x = 5 lies inside the quad only near the start of its
    // travel.
    spot.set_play_duration(0);
    spot.restart();
    spot.set_looped(true);
    spot.update(0.01f);
    EXPECT_NE(spot_pixel(spot, 5), 0u) << "a pass of no length shows its first frame";
}

TEST(Animation3dSpot, ACloneSharesTheAnimationButHasNotStarted) {
    Animation3dSpot spot;
    give_travelling_quad(spot);
    spot.set_play_duration(0.75f);
    spot.set_looped(true);
    // Fractions are cut off, not rounded: 12.9 and 7.2 become 12 and 7 in the copy's position.
    spot.set_position(quill::math::Point2<float>(12.9f, 7.2f));
    spot.set_scale(2);
    spot.restart();
    spot.update(0.2f);
    // The clone is taken in the middle of a play, 200 ms in, so a run state or clock carried over
    // would show in the checks below.
    const auto copy = spot.clone();
    EXPECT_EQ(copy->animation(), spot.animation());
    EXPECT_EQ(copy->play_duration(), 0.75f);
    EXPECT_TRUE(copy->looped());
    EXPECT_EQ(copy->position(), quill::kestrel::BasicSpot::Point(12, 7));
    EXPECT_EQ(copy->scale(), 2.0f);
    EXPECT_FALSE(copy->is_playing());
    // Neither playing nor stopped is a third state, the idle one, which draws nothing until a
    // restart.
    EXPECT_FALSE(copy->is_stopped());
    EXPECT_EQ(copy->time_ms(), 0);
}

}  // namespace
