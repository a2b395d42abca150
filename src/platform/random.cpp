// The 15-bit linear congruential generator: state = state * 214013 + 2531011, bits 16 to 30.
#include "platform/random.h"

#include <cstdint>

namespace platform {

namespace {
thread_local std::uint32_t state = 1;
}  // namespace

int rand() {
    // Unsigned arithmetic wraps modulo 2^32 by definition; signed would overflow.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

void srand(unsigned seed) { state = static_cast<std::uint32_t>(seed); }

}  // namespace platform
