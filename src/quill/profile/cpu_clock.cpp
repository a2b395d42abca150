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

CpuClock::CpuClock() {
    const int64_t f = platform::os::performance_frequency();
    frequency = f > 0 ? static_cast<uint64_t>(f) : 1000;
}

uint64_t profile_ticks() {
    if (auto fake = g_fake_ticks.load(std::memory_order_relaxed)) return fake();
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
