// The generator gives the classic sequence, stays in range, and keeps one state per thread; the
// effects' run is the same generator with a state of its own.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

std::vector<int> draw(int n) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(platform::rand());
    return values;
}

TEST(Random, SeedOneGivesTheClassicSequence) {
    platform::srand(1);
    EXPECT_EQ(draw(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
    platform::srand(1);
    EXPECT_EQ(draw(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST(Random, StaysWithinRangeForLargeSeeds) {
    // A seed with the top bit set exercises the wrap-around of the state.
    platform::srand(0xFFFFFFFFu);
    int high = 0;
    for (int value : draw(100000)) {
        ASSERT_GE(value, 0);
        ASSERT_LE(value, platform::rand_max);
        if (value > high) high = value;
    }
    EXPECT_GT(high, 32000);  // the whole range is reached, not only the glibc-style low half
}

TEST(Random, EachThreadKeepsItsOwnState) {
    platform::srand(12345);
    std::vector<int> expected = draw(4);

    platform::srand(12345);
    std::vector<int> mine = draw(2);
    std::vector<int> other;
    std::thread([&] { other = draw(3); }).join();
    std::vector<int> rest = draw(2);
    mine.insert(mine.end(), rest.begin(), rest.end());

    EXPECT_EQ(other, (std::vector<int>{41, 18467, 6334}));  // a new thread starts at seed 1
    EXPECT_EQ(mine, expected);                              // and its draws leave this thread's sequence alone
}

TEST(Random, TheEffectsRunKeepsItsOwnState) {
    platform::srand(1);
    platform::effects_srand(1);
    std::vector<int> game = draw(2);
    std::vector<int> effects;
    for (int i = 0; i < 3; ++i) effects.push_back(platform::effects_rand());
    platform::effects_srand(777);
    platform::effects_rand();
    std::vector<int> rest = draw(3);
    game.insert(game.end(), rest.begin(), rest.end());

    EXPECT_EQ(effects, (std::vector<int>{41, 18467, 6334}));  // the same generator
    EXPECT_EQ(game, (std::vector<int>{41, 18467, 6334, 26500, 19169}))
        << "the effects' draws and seed leave the game's run alone";
}

}  // namespace
