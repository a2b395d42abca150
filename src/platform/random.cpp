// The 15-bit linear congruential generator: state = state * 214013 + 2531011, bits 16 to 30.
#include "platform/random.h"

#include <cstdint>

namespace platform {

namespace {

thread_local std::uint32_t game_state = 1;
thread_local std::uint32_t effects_state = 1;

int next(std::uint32_t& state) {
    // Unsigned arithmetic wraps modulo 2^32 by definition; signed would overflow.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

}  // namespace

int rand() { return next(game_state); }

void srand(unsigned seed) { game_state = static_cast<std::uint32_t>(seed); }

int effects_rand() { return next(effects_state); }

void effects_srand(unsigned seed) { effects_state = static_cast<std::uint32_t>(seed); }

}  // namespace platform
