// Rotation quaternions x, y, z, w (w last; (0, 0, 0, 1) is no rotation) and their blend.
#pragma once

#include <cmath>

namespace quill::math {

template <class T>
struct Quaternion {
    T x{};
    T y{};
    T z{};
    T w{1};

    Quaternion() = default;
    Quaternion(T x, T y, T z, T w) : x(x), y(y), z(z), w(w) {}

    bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

using Quaternionf = Quaternion<float>;

// The inverse rotation of a unit quaternion.
inline Quaternionf conjugate(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, q.w); }

// q divided by its length; the zero quaternion becomes the identity.
inline Quaternionf normalize(const Quaternionf& q) {
    float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(l > 0)) return Quaternionf();
    return Quaternionf(q.x / l, q.y / l, q.z / l, q.w / l);
}

// The spherical blend from q0 (u = 0) to q1 (u = 1) along the shorter arc; nearly equal
// rotations blend linearly. The result is not normalised.
Quaternionf slerp(const Quaternionf& q0, const Quaternionf& q1, float u);

}  // namespace quill::math
