// Where two infinite lines in the plane meet.
#include "game_base/helpers/line_intersection.h"

#include <cmath>

namespace quill::math {

// Solves for the factor t that carries a1 along its direction onto line b; `point` is left
// untouched when the result is false.
bool line_intersection(const Point2<float>& a1, const Point2<float>& a2, const Point2<float>& b1,
                       const Point2<float>& b2, Point2<float>& point) {
    const float dax = a2.x - a1.x;
    const float day = a2.y - a1.y;
    const float dbx = b2.x - b1.x;
    const float dby = b2.y - b1.y;
    const float cross = dax * dby - day * dbx;
    if (std::fabs(cross) < 1e-6f) return false;
    // Not clamped to 0..1: (0,0)-(2,0) with (3,-1)-(3,1) gives t = 6 / 4 = 1.5, the point (3,0).
    const float t = ((b1.x - a1.x) * dby - (b1.y - a1.y) * dbx) / cross;
    point = Point2<float>(a1.x + dax * t, a1.y + day * t);
    return true;
}

}  // namespace quill::math
