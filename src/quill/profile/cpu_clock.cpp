// The profiler's tick source: the monotonic high-resolution counter (replaceable by tests).
#include "quill/profile/cpu_clock.h"

#include "platform/os/clock.h"

#include <atomic>

namespace quill {

namespace {

std::atomic<uint64_t (*)()> g_fake_ticks{nullptr};
std::atomic<uint64_t> g_fake_frequency{0};

const CpuClock& clock_instance() {
    static const CpuClock clock;
    return clock;
}

}  // namespace

namespace {

// Counts time-stamp ticks over about 20 ms of the performance counter. No real-time priority
// is needed: both counters are read back to back at each end, so a preemption between the
// ends only lengthens the interval both measure.
uint64_t measure_time_stamp_rate(uint64_t counter_frequency) {
    using namespace platform::os;
    const int64_t c0 = performance_counter();
    const uint64_t t0 = time_stamp_counter();
    const int64_t wait = static_cast<int64_t>(counter_frequency / 50);
    int64_t c1 = c0;
    while (c1 - c0 < wait) c1 = performance_counter();
    const uint64_t t1 = time_stamp_counter();
    if (t1 <= t0) return 0;
    return static_cast<uint64_t>(static_cast<long double>(t1 - t0) * counter_frequency / (c1 - c0));
}

}  // namespace

CpuClock::CpuClock() {
    const int64_t f = platform::os::performance_frequency();
    frequency = f > 0 ? static_cast<uint64_t>(f) : 1000;
    if (platform::os::time_stamp_counter_usable()) {
        if (const uint64_t rate = measure_time_stamp_rate(frequency)) {
            frequency = rate;
            tsc_usable = true;
        }
    }
}

uint64_t profile_ticks() {
    if (auto fake = g_fake_ticks.load(std::memory_order_relaxed)) return fake();
    if (clock_instance().tsc_usable) return platform::os::time_stamp_counter();
    return static_cast<uint64_t>(platform::os::performance_counter());
}

uint64_t profile_frequency() {
    if (g_fake_ticks.load(std::memory_order_relaxed)) return g_fake_frequency.load();
    return clock_instance().frequency;
}

void set_profile_clock(uint64_t (*ticks)(), uint64_t frequency) {
    g_fake_frequency.store(frequency ? frequency : 1);
    g_fake_ticks.store(ticks);
}

}  // namespace quill
