// The high-resolution counter that times the pulse of hanging products, and the degree
// conversion the product drawing shares with others.
#pragma once

#include <cstdint>

namespace sun_vale {

// Counts since an arbitrary start, at performance_frequency() counts a second.
std::int64_t performance_count();
// The counter's counts a second, asked once and kept; 1000 when the platform has no
// high-resolution counter (each count is then a millisecond tick).
std::int64_t performance_frequency();

// Tests own the clock: a counter function and its frequency replace the platform's until
// restored with null.
using PerformanceCounter = std::int64_t (*)();
void set_performance_clock(PerformanceCounter counter, std::int64_t frequency);

float degrees_to_radians(float degrees);

}  // namespace sun_vale
