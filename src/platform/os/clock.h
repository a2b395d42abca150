// Monotonic time: a millisecond tick, a high-resolution counter, and sleeping.
#pragma once

#include <cstdint>

namespace platform::os {

// Milliseconds since an arbitrary start (the machine's boot); never goes back.
std::uint64_t monotonic_ms();

// The low 32 bits of monotonic_ms: wraps after 49.7 days like the Windows tick, so callers
// take differences in unsigned 32-bit arithmetic.
std::uint32_t tick_count();

// A high-resolution monotonic counter and its ticks per second (nanoseconds here).
std::int64_t performance_counter();
std::int64_t performance_frequency();

// The processor's time-stamp counter, for profiling: usable only when the processor says it
// runs at a constant rate through sleep states and the kernel keeps it in step across
// processors (answers false otherwise, and off x86). Its rate is not given: callers measure it
// against performance_counter.
bool time_stamp_counter_usable();
std::uint64_t time_stamp_counter();

// Gives up the processor for at least `milliseconds` (0 only yields).
void sleep_ms(std::uint32_t milliseconds);

}  // namespace platform::os
