// The event profiler folds events at stop: nested calls, case-blind names, the text.
#include "framework/services/event_profiler.h"

#include <gtest/gtest.h>

namespace Brio {
namespace {

// Two tests run a profiler on a hand-set tick counter, so their durations are exact. The third
// uses the process-wide functions on a real counter and can check only the shape of the text. The
// hand-set counter is shared, so each test that uses it sets it before Start().
uint64_t g_profiler_test_ticks = 0;
uint64_t profiler_test_clock() { return g_profiler_test_ticks; }

TEST(EventProfiler, NestedCallsCountOnceInTimeAndNamesIgnoreCase) {
    EventProfiler profiler(profiler_test_clock, 1000);  // one tick per millisecond
    g_profiler_test_ticks = 100;
    profiler.Start();
    EXPECT_TRUE(profiler.IsProfiling());
    g_profiler_test_ticks = 110;
    profiler.Enter("Draw");
    g_profiler_test_ticks = 120;
    profiler.Enter("DRAW");  // nested: counted, not timed again
    g_profiler_test_ticks = 130;
    profiler.Leave("draw");
    g_profiler_test_ticks = 150;
    // The outer pair runs from tick 110 to 150, so the section gets 40 ms, not 40 plus the inner
    // 10.
    profiler.Leave("Draw");
    profiler.Leave("Update");  // never entered: ignored
    profiler.Enter("Update");
    g_profiler_test_ticks = 155;
    profiler.Leave("Update");
    profiler.Enter("Update");
    g_profiler_test_ticks = 175;
    profiler.Leave("Update");
    g_profiler_test_ticks = 200;
    profiler.Stop();
    profiler.Enter("After");  // off: not recorded

    ASSERT_EQ(profiler.GetSections().size(), 2u);
    // Lookup ignores case, while the text below keeps the spelling of the first Enter().
    const auto& draw = profiler.GetSections().at("dRaW");
    EXPECT_EQ(draw.calls, 2);
    EXPECT_DOUBLE_EQ(draw.totalTime, 40.0);
    EXPECT_DOUBLE_EQ(draw.longest, 40.0);
    const auto& update = profiler.GetSections().at("update");
    EXPECT_EQ(update.calls, 2);
    EXPECT_DOUBLE_EQ(update.longest, 20.0);
    // Update ran for 5 and 20 ms: 25 in all, 12.50 on average, and 25% of the 100 ms between
    // Start() and Stop().
    EXPECT_EQ(profiler.GetProfileText(),
              "Total Time: 100.00\n"
              "Draw (2 calls, %40.00 time): 40.00 (20.00 avg, 40.00 longest)\n"
              "Update (2 calls, %25.00 time): 25.00 (12.50 avg, 20.00 longest)\n");
}

TEST(EventProfiler, AnEmptyProfileShowsOnlyTheTotal) {
    EventProfiler profiler(profiler_test_clock, 0);  // no rate: one tick per second
    g_profiler_test_ticks = 5;
    profiler.Start(true);
    // Started this way the profiler reports itself as off and drops the section, yet Stop() still
    // closes the total: 2 ticks at one per second give 2000 ms.
    EXPECT_FALSE(profiler.IsProfiling());
    profiler.Enter("x");
    g_profiler_test_ticks = 7;
    profiler.Stop();
    EXPECT_EQ(profiler.GetProfileText(), "Total Time: 2000.00\n");
}

TEST(EventProfiler, ProcessProfilerMeasuresWithTheTimeStampCounter) {
    StartProfiling();
    { ProfileEvent scope("Scope"); }
    StopProfiling();
    EXPECT_FALSE(IsProfiling());
    EXPECT_NE(GetProfileText().find("\nScope (1 calls, %"), std::string::npos) << GetProfileText();
    EXPECT_GT(MeasureCpuSpeed(), 0);
}

}  // namespace
}  // namespace Brio
