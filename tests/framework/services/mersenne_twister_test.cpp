// The framework's MT19937 seeding, the high-resolution timer and the version checks.
#include "framework/services/mersenne_twister.h"
#include "framework/services/high_resolution_timer.h"
#include "framework/services/platform_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

using namespace Brio;

TEST(MersenneTwister, ZeroSeedActsAs4357AndMatchesTheStandardInitialisation) {
    MersenneTwister zero, standard;
    zero.SetSeed(0);
    standard.SetSeed(4357);
    EXPECT_TRUE(std::equal(zero.mState, zero.mState + MersenneTwister::kStateSize, standard.mState));
    EXPECT_EQ(zero.mIndex, MersenneTwister::kStateSize);

    MersenneTwister one;
    one.SetSeed(1);
    EXPECT_EQ(one.mState[0], 1u);
    EXPECT_EQ(one.mState[1], 1812433253u * 1u + 1u);

    // The state is the one the standard generator starts from: both draw the same numbers
    // once its state is fed in, so compare against the standard library's engine.
    std::mt19937 reference(4357);
    std::mt19937 from_state;
    std::stringstream text;
    for (uint32_t word : standard.mState) text << word << ' ';
    text << MersenneTwister::kStateSize;
    text >> from_state;
    EXPECT_EQ(from_state(), reference());
}

// Runs in a process of its own: other tests start apps that reseed the global generator.
TEST(MersenneTwister, GlobalGeneratorStartsSeededWithTheDefault) { EXPECT_EQ(gMersenneTwister.mState[0], 4357u); }

TEST(HighResolutionTimer, NeverStartedIsZeroAndASecondStopKeepsTheFirstDuration) {
    HighResolutionTimer timer;
    EXPECT_EQ(timer.GetDuration(), 0.0);
    timer.Stop();
    EXPECT_EQ(timer.GetDuration(), 0.0);

    timer.Start();
    EXPECT_TRUE(timer.mRunning);
    EXPECT_GE(timer.GetDuration(), 0.0);
    timer.Stop();
    const double first = timer.GetDuration();
    timer.Stop();
    EXPECT_EQ(timer.GetDuration(), first);
    EXPECT_FALSE(timer.mRunning);
}

TEST(PlatformChecks, AnswerAsACurrentSystem) {
    EXPECT_FALSE(IsWindows9x());
    EXPECT_TRUE(IsWindowsVistaOrLater());
    EXPECT_TRUE(IsWindowsVistaOrLater());
}
