// Space vectors: three numbers x, y, z, with the few operations the 3D code needs.
#pragma once

#include <cmath>

namespace quill::math {

template <class T>
struct Vector3 {
    T x{};
    T y{};
    T z{};

    Vector3() = default;
    Vector3(T x, T y, T z) : x(x), y(y), z(z) {}

    Vector3 operator+(const Vector3& o) const { return Vector3(x + o.x, y + o.y, z + o.z); }
    Vector3 operator-(const Vector3& o) const { return Vector3(x - o.x, y - o.y, z - o.z); }
    Vector3 operator*(T k) const { return Vector3(x * k, y * k, z * k); }
    bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }
};

using Vector3f = Vector3<float>;

inline float dot(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vector3f cross(const Vector3f& a, const Vector3f& b) {
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

inline float length(const Vector3f& v) { return std::sqrt(dot(v, v)); }

// v divided by its length; the zero vector stays zero.
inline Vector3f normalize(const Vector3f& v) {
    float l = length(v);
    return l > 0 ? Vector3f(v.x / l, v.y / l, v.z / l) : v;
}

// a + (b - a) * u per component.
inline Vector3f lerp(const Vector3f& a, const Vector3f& b, float u) {
    return Vector3f(a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.z + (b.z - a.z) * u);
}

// A unit vector at right angles to v: v x (0, 0, 1), else v x (1, 0, 0) for a vector along z;
// the zero vector for the zero vector.
Vector3f perpendicular(const Vector3f& v);

}  // namespace quill::math
