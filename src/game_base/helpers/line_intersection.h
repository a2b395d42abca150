// Where two infinite lines in the plane meet.
#pragma once

#include "quill/math/point2.h"

namespace quill::math {

// Each line is given by two points. False when the lines are parallel (the absolute cross
// product of their directions below 1e-6); otherwise true and the meeting point.
bool line_intersection(const Point2<float>& a1, const Point2<float>& a2, const Point2<float>& b1,
                       const Point2<float>& b2, Point2<float>& point);

}  // namespace quill::math
