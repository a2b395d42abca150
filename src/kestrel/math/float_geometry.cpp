// Float vectors, rectangles, bounds and colours.
#include "kestrel/math/float_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quill::kestrel {

float fast_inverse_sqrt(float value) {
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = 0x5f3759df - (bits >> 1);
    float y;
    std::memcpy(&y, &bits, sizeof y);
    return static_cast<float>(double(y) * (1.5 - 0.4999 * double(value) * double(y) * double(y)));
}

void fast_normalize(FloatVector& v) {
    const float squares = v.x * v.x + v.y * v.y;
    if (squares == 0.0f) return;
    const float f = fast_inverse_sqrt(squares);
    v.x *= f;
    v.y *= f;
}

float vector_angle(const FloatVector& v) { return std::atan2(v.y, v.x); }

float angle_between(const FloatVector& a, const FloatVector& b) {
    FloatVector na = a;
    FloatVector nb = b;
    fast_normalize(na);
    fast_normalize(nb);
    // The fast method may land a hair beyond 1.
    const float dot = std::clamp(na.x * nb.x + na.y * nb.y, -1.0f, 1.0f);
    return std::acos(dot);
}

void rotate_vector(FloatVector& v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float x = c * v.x - s * v.y;
    v.y = s * v.x + c * v.y;
    v.x = x;
}

bool point_in_rect(const FloatRect& r, float x, float y) {
    return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

bool rects_overlap(const FloatRect& a, const FloatRect& b) {
    const bool x = (a.right - a.left) + (b.right - b.left) > std::fabs((a.left + a.right) - (b.left + b.right));
    const bool y = (a.bottom - a.top) + (b.bottom - b.top) > std::fabs((a.top + a.bottom) - (b.top + b.bottom));
    return x && y;
}

void BoundsAccumulator::add(float x, float y) {
    if (empty) {
        left = right = x;
        top = bottom = y;
        empty = false;
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
}

std::uint32_t pack_color(const FloatColor& c) {
    // Colours that drift past 0 or 1 (a particle's colour changes for as long as it lives) stay
    // in their own byte; not a number is 0.
    const auto part = [](float v) {
        const float held = v > 0 ? std::min(v, 1.0f) : 0.0f;
        return static_cast<std::uint32_t>(held * 255.0f);
    };
    return part(c.alpha) << 24 | part(c.red) << 16 | part(c.green) << 8 | part(c.blue);
}

}  // namespace quill::kestrel
