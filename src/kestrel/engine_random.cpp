// The engine's random numbers.
#include "kestrel/engine_random.h"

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

}  // namespace quill::kestrel
