// MT19937 seeding.
#include "framework/services/mersenne_twister.h"

namespace Brio {

// Fills the shared generator's 624 state words from one 32-bit seed; each word is computed from
// the one before, so order matters.
MersenneTwister gMersenneTwister;

void SeedRandom(uint32_t seed) { gMersenneTwister.SetSeed(seed); }

void MersenneTwister::SetSeed(uint32_t seed) {
    if (seed == 0) seed = kDefaultSeed;
    mState[0] = seed;
    for (int i = 1; i < kStateSize; ++i)
        mState[i] = 1812433253u * (mState[i - 1] ^ (mState[i - 1] >> 30)) + uint32_t(i);
    mIndex = kStateSize;
}

}  // namespace Brio
