// The engine's random values between two bounds.
#include "kestrel/math/engine_random.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/random.h"

namespace quill::kestrel {
namespace {

TEST(EngineRandom, RandomBetweenTakesHundredthsOfTheRange) {
    // With the bounds reversed, the first one comes back.
    EXPECT_EQ(random_between(2, 1), 2);
    // A fixed seed makes every run draw the same values.
    platform::srand(1);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        const float v = random_between(0, 1);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        seen.insert(int(v * 100.0f + 0.5f));
    }
    // Both ends can be drawn: 0 to 100 hundredths make 101 values.
    EXPECT_EQ(seen.size(), 101u);
}

}  // namespace
}  // namespace quill::kestrel
