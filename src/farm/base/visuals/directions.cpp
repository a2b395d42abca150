// The eight directions.
#include "farm/base/visuals/directions.h"

namespace sun_vale {

// Equal x and equal y are settled first, so each diagonal test below sees two coordinates that
// differ. Only the signs count, not the angle: from (0, 0) to (50, 1) is already right_down.
int direction_between(const quill::math::Point2<int>& from, const quill::math::Point2<int>& to) {
    if (from.x == to.x) return from.y < to.y ? direction_down : from.y > to.y ? direction_up : direction_left_up;
    if (from.y == to.y) return from.x < to.x ? direction_right : direction_left;
    if (from.x < to.x && from.y < to.y) return direction_right_down;
    if (from.x > to.x && from.y < to.y) return direction_left_down;
    if (from.x < to.x && from.y > to.y) return direction_right_up;
    return direction_left_up;
}

// The table is indexed by the Direction value, so its order must stay that of the enum.
const char* direction_name(int direction) {
    static const char* const names[kDirectionCount] = {"left",    "right",    "up",        "down",
                                                       "left_up", "right_up", "left_down", "right_down"};
    return direction >= 0 && direction < kDirectionCount ? names[direction] : "";
}

}  // namespace sun_vale
