// The framework's Mersenne Twister (MT19937) state and its seeding.
#pragma once

#include <cstdint>

namespace Brio {

class MersenneTwister {
public:
    static constexpr int kStateSize = 624;
    static constexpr uint32_t kDefaultSeed = 4357;

    // Seeded with the default seed.
    MersenneTwister() { SetSeed(kDefaultSeed); }

    // The standard initialisation; 0 stands for the default seed. The next draw regenerates the state.
    void SetSeed(uint32_t seed);

    uint32_t mState[kStateSize] = {};
    // The next state word to draw; kStateSize means the state is regenerated before the next draw.
    int mIndex = kStateSize;
};

// The framework's generator: seeded with the default seed at start-up, then by the application
// with the tick count, or with a demo's stored seed when one plays back.
extern MersenneTwister gMersenneTwister;

// Seeds the framework's generator; the same seed gives the same sequence (demo playback relies on it).
void SeedRandom(uint32_t seed);

}  // namespace Brio
