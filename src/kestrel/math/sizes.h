// Fitting sizes into boxes, and powers of two.
#pragma once

#include <cstdint>

#include "quill/math/point2.h"

namespace quill::kestrel {

// The largest size of the same aspect that fits the box, centred in it.
void fit_size(const math::Dimensions2<int>& box, math::Dimensions2<int>& size, math::Point2<int>& offset);
void fit_size(const math::Dimensions2<float>& box, math::Dimensions2<float>& size, math::Point2<float>& offset);
// The smallest power of two (up to 2^31) not below the value; 0 becomes 1, values above 2^31 stay.
void next_power_of_two(std::uint32_t& value);

}  // namespace quill::kestrel
