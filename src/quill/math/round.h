// Float to integer rounding with halves away from zero, for scaled sizes and positions.
#pragma once

#include "quill/math/point2.h"

namespace quill::math {

// Halves go away from zero, so rounding is symmetric: 20.5 gives 21 and -20.5 gives -21.
inline int round_to_int(float value) {
    return value >= 0.0f ? static_cast<int>(value + 0.5f) : static_cast<int>(value - 0.5f);
}

inline Point2<int> round_point(const Point2<float>& point) {
    return Point2<int>(round_to_int(point.x), round_to_int(point.y));
}

}  // namespace quill::math
