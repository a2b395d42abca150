// The engine's random numbers.
#include "kestrel/math/engine_random.h"

#include <cstdint>
#include <utility>

#include "platform/random.h"

namespace quill::kestrel {

float random_float(float low, float high) {
    return static_cast<float>(low + (high - low) * (platform::rand() / double(platform::rand_max)));
}

int random_int(int low, int high) {
    if (high < low) std::swap(low, high);
    // Widened: the width of [INT_MIN, INT_MAX] does not fit an int.
    const std::int64_t width = std::int64_t(high) - low + 1;
    return static_cast<int>(low + platform::rand() % width);
}

float random_between(float a, float b) {
    if (!(b > a)) return a;
    return a + (b - a) * (static_cast<float>(platform::rand() % 101) / 100.0f);
}

}  // namespace quill::kestrel
