// The game's random generator: the classic 15-bit linear congruential rand/srand pair.
#pragma once

namespace platform {

// Largest value rand() returns. Data and arithmetic throughout the game assume this range,
// so the C library's own rand (whose maximum is 2^31 - 1 here) must not be used.
constexpr int rand_max = 32767;

// Next number in 0..rand_max. The state is per thread, as in the C runtime the game was
// written for: every thread starts as if seeded with 1.
int rand();

// Restarts the calling thread's sequence; srand(1) gives the sequence of a fresh thread.
void srand(unsigned seed);

}  // namespace platform
