// The game's random generators: the classic 15-bit linear congruential rand/srand pair, and a
// second run of the same kind for what only shows or sounds.
#pragma once

namespace platform {

// Largest value rand() and effects_rand() return. Data and arithmetic throughout the game assume
// this range, so the C library's own rand (whose maximum is 2^31 - 1 here) must not be used.
constexpr int rand_max = 32767;  // NOLINT(readability-identifier-naming): the C runtime's RAND_MAX, as callers name it

// Next number in 0..rand_max of the game's run: every rule of the game draws from it. The state
// is per thread, as in the C runtime the game was written for: every thread starts as if seeded
// with 1.
int rand();

// Restarts the calling thread's game run; srand(1) gives the sequence of a fresh thread.
void srand(unsigned seed);

// Next number in 0..rand_max of the effects' run, the same generator with a state of its own:
// particles, sound and music picks, animation phases and other pictures draw from it, so that
// what is drawn or heard, or how many frames are drawn, never moves the game's run.
int effects_rand();

// Restarts the calling thread's effects' run, as srand does the game's.
void effects_srand(unsigned seed);

}  // namespace platform
