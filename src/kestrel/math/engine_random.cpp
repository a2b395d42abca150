// The engine's random numbers.
#include "kestrel/math/engine_random.h"

#include <cstdint>
#include <utility>

#include "platform/random.h"

namespace quill::kestrel {

namespace {

float float_between(float low, float high, int draw) {
    return static_cast<float>(low + (high - low) * (draw / double(platform::rand_max)));
}

float hundredths_between(float a, float b, int draw) { return a + (b - a) * (static_cast<float>(draw % 101) / 100.0f); }

}  // namespace

float random_float(float low, float high) { return float_between(low, high, platform::rand()); }

int random_int(int low, int high) {
    if (high < low) std::swap(low, high);
    // Widened: the width of [INT_MIN, INT_MAX] does not fit an int.
    const std::int64_t width = std::int64_t(high) - low + 1;
    return static_cast<int>(low + platform::rand() % width);
}

float random_between(float a, float b) {
    if (!(b > a)) return a;
    return hundredths_between(a, b, platform::rand());
}

float effects_random_float(float low, float high) { return float_between(low, high, platform::effects_rand()); }

float effects_random_between(float a, float b) {
    if (!(b > a)) return a;
    return hundredths_between(a, b, platform::effects_rand());
}

}  // namespace quill::kestrel
