// The monotonic counters never go back and agree with each other.
#include "platform/os/clock.h"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

TEST(Clock, CountersNeverGoBackAndAgree) {
    EXPECT_EQ(performance_frequency(), 1000000000);
    const std::uint64_t ms = monotonic_ms();
    const std::int64_t counter = performance_counter();
    std::uint64_t last_ms = ms;
    std::int64_t last_counter = counter;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t now_ms = monotonic_ms();
        const std::int64_t now_counter = performance_counter();
        EXPECT_GE(now_ms, last_ms);
        EXPECT_GE(now_counter, last_counter);
        last_ms = now_ms;
        last_counter = now_counter;
    }
    // Both read the same clock: the counter in milliseconds is the tick of the same moment.
    EXPECT_NEAR(static_cast<double>(counter / 1000000), static_cast<double>(ms), 1000.0);
    const std::uint32_t tick = tick_count();
    EXPECT_LT(static_cast<std::uint32_t>(monotonic_ms()) - tick, 1000u);  // wraps as 32 bits
    sleep_ms(0);
}

TEST(Clock, ASleepLastsAtLeastItsTime) {
    const std::uint64_t start = monotonic_ms();
    sleep_ms(5);
    EXPECT_GE(monotonic_ms() - start, 5u);
}

}  // namespace
}  // namespace platform::os
