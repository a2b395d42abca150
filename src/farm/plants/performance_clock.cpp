// The counter over the platform's monotonic clock, replaceable by tests.
#include "farm/plants/performance_clock.h"

#include "platform/os/clock.h"
#include "quill/profile/stopwatch.h"

namespace sun_vale {

namespace {

// Supplies a tick count and its frequency from one shared state, which holds an optional
// replacement counter and the cached frequency. Elapsed seconds are a difference of counts divided
// by the frequency, so both must come from the same source, and set_performance_clock swaps them
// together. Without a replacement, both functions choose between the high-resolution counter and
// milliseconds by the same test, a platform frequency above 0.
struct PerformanceClockState {
    PerformanceCounter counter = nullptr;
    std::int64_t frequency = 0;  // 0 until asked
};

PerformanceClockState& performance_clock_state() {
    static PerformanceClockState state;
    return state;
}

std::int64_t millisecond_count() { return static_cast<std::int64_t>(platform::os::monotonic_ms()); }

}  // namespace

std::int64_t performance_frequency() {
    PerformanceClockState& state = performance_clock_state();
    if (state.frequency == 0) {
        const std::int64_t frequency = platform::os::performance_frequency();
        // 1000 matches the millisecond fallback in performance_count: a difference of 250 counts
        // is then 0.25 seconds.
        state.frequency = frequency > 0 ? frequency : 1000;
    }
    return state.frequency;
}

std::int64_t performance_count() {
    PerformanceClockState& state = performance_clock_state();
    if (state.counter) return state.counter();
    // The stopwatches' counter, which a scripted run steps with its own clock.
    return platform::os::performance_frequency() > 0 ? StopwatchClock::performance_counter().now()
                                                     : millisecond_count();
}

void set_performance_clock(PerformanceCounter counter, std::int64_t frequency) {
    PerformanceClockState& state = performance_clock_state();
    state.counter = counter;
    // Going back to 0 makes the next performance_frequency ask the platform again instead of
    // keeping the replacement's value.
    state.frequency = counter ? frequency : 0;
}

float degrees_to_radians(float degrees) { return degrees / 180.0f * 3.1415927f; }

}  // namespace sun_vale
