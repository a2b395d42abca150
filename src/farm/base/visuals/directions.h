// The eight directions from one point to another, numbered and named as the creatures' direction
// animations are.
#pragma once

#include "quill/math/point2.h"

namespace sun_vale {

// Screen coordinates: y grows downwards, so "up" is a smaller y.
enum Direction : int {
    direction_left = 0,
    direction_right = 1,
    direction_up = 2,
    direction_down = 3,
    direction_left_up = 4,
    direction_right_up = 5,
    direction_left_down = 6,
    direction_right_down = 7,
};
constexpr int kDirectionCount = 8;

// The same point counts as left_up.
int direction_between(const quill::math::Point2<int>& from, const quill::math::Point2<int>& to);
// "left", "right", "up", "down", "left_up", "right_up", "left_down", "right_down"; a number
// outside 0 to 7 gives the empty text.
const char* direction_name(int direction);

}  // namespace sun_vale
