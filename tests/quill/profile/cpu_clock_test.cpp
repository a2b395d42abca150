// The profiler's clock: whichever counter it reads, its ticks over its frequency are seconds.
#include "quill/profile/cpu_clock.h"

#include <gtest/gtest.h>

#include "platform/os/clock.h"

namespace {

TEST(CpuClock, TicksOverTheFrequencyKeepStepWithTheSystemCounter) {
    using platform::os::performance_counter;
    const double counter_rate = static_cast<double>(platform::os::performance_frequency());
    const double rate = static_cast<double>(quill::profile_frequency());
    ASSERT_GT(rate, 0.0);
    // Both counters measure the same stretch of busy waiting, so a preemption lengthens both.
    const int64_t c0 = performance_counter();
    const uint64_t t0 = quill::profile_ticks();
    int64_t c1 = c0;
    while (static_cast<double>(c1 - c0) < counter_rate / 100) c1 = performance_counter();
    const uint64_t t1 = quill::profile_ticks();
    const double by_counter = static_cast<double>(c1 - c0) / counter_rate;
    const double by_profile = static_cast<double>(t1 - t0) / rate;
    EXPECT_NEAR(by_profile / by_counter, 1.0, 0.05);
}

}  // namespace
