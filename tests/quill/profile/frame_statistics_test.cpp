// Frame statistics and the stopwatch on a fake counter.
#include "quill/profile/frame_statistics.h"

#include <gtest/gtest.h>

namespace {

int64_t g_frame_now = 0;
int64_t FakeNow() { return g_frame_now; }
const sun_vale::StopwatchClock kFake{&FakeNow, 1000000};  // microseconds

}  // namespace

TEST(Stopwatch, RestartElapsedAndOffset) {
    g_frame_now = 5000;
    sun_vale::Stopwatch watch(kFake);
    g_frame_now += 2500;
    EXPECT_EQ(watch.elapsed_ticks(), 2500);
    EXPECT_EQ(watch.elapsed_ms(), 2);
    watch.restart(1000);
    EXPECT_EQ(watch.elapsed_ticks(), 1000);
    watch.restart(100000);  // before the counter's zero: starts at 0
    EXPECT_EQ(watch.elapsed_ticks(), g_frame_now);
}

TEST(FrameStatistics, FramesPerSecondAndWindows) {
    g_frame_now = 0;
    quill::FrameStatistics stats(kFake);
    // 59 frames of 8 ms, then one of 38 ms: 60 frames in 0.51 s.
    for (int i = 0; i < 60; ++i) {
        g_frame_now += i < 59 ? 8000 : 38000;
        stats.tick();
        stats.restart();
        if (i == 0) {
            EXPECT_EQ(stats.shortest_frame(), 8000u);
            EXPECT_EQ(stats.longest_frame(), 8000u);
        }
        if (i == 58) {
            EXPECT_EQ(stats.frames_per_second(), 0.0f);
        }
    }
    EXPECT_NEAR(stats.frames_per_second(), 117.647f, 0.01f);
    EXPECT_EQ(stats.shortest_frame(), 8000u);
    EXPECT_EQ(stats.longest_frame(), 38000u);
    EXPECT_NEAR(stats.longest_frame_seconds(), 0.038f, 1e-6f);

    // A frame longer than two seconds starts a new window.
    g_frame_now += 2500000;
    stats.tick();
    EXPECT_EQ(stats.shortest_frame(), 2500000u);
    EXPECT_EQ(stats.longest_frame(), 2500000u);
}
