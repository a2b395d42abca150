// Float vectors with a fast normalisation, angles, bounds, rectangle tests and colour packing for
// the particle effects and other controls.
#pragma once

#include <cstdint>

#include "quill/math/point2.h"

namespace quill::kestrel {

using FloatVector = math::Vector2<float>;

// The classic approximation (one Newton step, with 0.4999 for 0.5), within well under 1 %.
float fast_inverse_sqrt(float value);
// Scales to length 1 with the fast inverse square root; a zero vector stays zero.
void fast_normalize(FloatVector& v);
// atan2(y, x) in radians.
float vector_angle(const FloatVector& v);
// The angle between the two directions, 0 to pi, from fast-normalised copies.
float angle_between(const FloatVector& a, const FloatVector& b);
void rotate_vector(FloatVector& v, float angle);

struct FloatRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// Left and top edges inside, right and bottom edges outside.
bool point_in_rect(const FloatRect& rect, float x, float y);
// Overlapping on both axes; rectangles that only touch do not overlap.
bool rects_overlap(const FloatRect& a, const FloatRect& b);

// Grows to hold every point added.
struct BoundsAccumulator {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool empty = true;
    void add(float x, float y);
};

struct FloatColor {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;
};

// Each component held to 0 to 1, times 255, truncated, packed as
// alpha << 24 | red << 16 | green << 8 | blue.
std::uint32_t pack_color(const FloatColor& color);

}  // namespace quill::kestrel
