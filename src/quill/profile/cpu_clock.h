// The profiler's tick source: the monotonic high-resolution counter (replaceable by tests).
#pragma once

#include <cstdint>

namespace quill {

// The clock the profiler reads. No cycle counter is read: its rate is not steady on every
// processor, and calibrating it would mean raising the process priority.
class CpuClock {
public:
    CpuClock();

    uint64_t frequency = 0;   // ticks per second of the counter
    bool tsc_usable = false;  // never set: the cycle counter is not used
};

uint64_t profile_ticks();
uint64_t profile_frequency();

// Replaces the profiler's clock, e.g. with a fake one in tests; null restores the counter.
void set_profile_clock(uint64_t (*ticks)(), uint64_t frequency);

}  // namespace quill
