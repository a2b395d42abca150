// The profiler's tick source: the monotonic high-resolution counter (replaceable by tests).
#pragma once

#include <cstdint>

namespace quill {

// The clock the profiler reads: the processor's time-stamp counter where the platform finds it
// steady (a read costs a few nanoseconds, against tens for the system's counter), its rate
// measured once against the performance counter; otherwise the performance counter.
class CpuClock {
public:
    CpuClock();

    uint64_t frequency = 0;   // ticks per second of the counter read
    bool tsc_usable = false;  // the time-stamp counter is read
};

uint64_t profile_ticks();
uint64_t profile_frequency();

// Replaces the profiler's clock, e.g. with a fake one in tests; null restores the counter.
void set_profile_clock(uint64_t (*ticks)(), uint64_t frequency);

}  // namespace quill
