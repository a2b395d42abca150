// Plane points and vectors over int or float, stored as two 4-byte numbers.
#pragma once

#include <cmath>

#include "quill/math/vector3.h"

namespace quill::math {

template <class T>
struct Point2 {
    T x{};
    T y{};

    Point2() = default;
    Point2(T x, T y) : x(x), y(y) {}
    bool operator==(const Point2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point2& o) const { return !(*this == o); }
};

template <class T>
struct Vector2 {
    T x{};
    T y{};

    Vector2() = default;
    Vector2(T x, T y) : x(x), y(y) {}
    // The vector from one point to another.
    Vector2(const Point2<T>& from, const Point2<T>& to) : x(to.x - from.x), y(to.y - from.y) {}
    bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }

    Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2 operator+(const Vector2& o) const { return Vector2(x + o.x, y + o.y); }
    Vector2 operator-(const Vector2& o) const { return Vector2(x - o.x, y - o.y); }
    Vector2& operator*=(T factor) {
        x *= factor;
        y *= factor;
        return *this;
    }
    Vector2 operator*(T factor) const { return Vector2(x * factor, y * factor); }
    void scale(T factor_x, T factor_y) {
        x *= factor_x;
        y *= factor_y;
    }
    // Turns by the angle in radians; on screen (y down) a positive angle turns clockwise.
    void rotate(T angle) {
        const T c = std::cos(angle);
        const T s = std::sin(angle);
        const T old_x = x;
        x = c * old_x - s * y;
        y = c * y + s * old_x;
    }
};

template <class T>
Vector2<T> operator-(const Point2<T>& a, const Point2<T>& b) {
    return Vector2<T>(a.x - b.x, a.y - b.y);
}

// The sum of squares is rounded to float before the root, and the root again.
inline float length(const Vector2<float>& v) {
    float squares = v.x * v.x + v.y * v.y;
    return static_cast<float>(std::sqrt(squares));
}

template <class T>
struct Dimensions2 {
    T width{};
    T height{};

    Dimensions2() = default;
    Dimensions2(T width, T height) : width(width), height(height) {}
    bool operator==(const Dimensions2& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Dimensions2& o) const { return !(*this == o); }
};

// A rectangle held as two corners: the left-top one inside it, the right-bottom one just
// outside (a point on the right or bottom edge is not contained).
template <class T>
struct Box2 {
    T min_x{};
    T min_y{};
    T max_x{};
    T max_y{};

    Box2() = default;
    Box2(T min_x, T min_y, T max_x, T max_y) : min_x(min_x), min_y(min_y), max_x(max_x), max_y(max_y) {}
    Box2(const Point2<T>& min, const Point2<T>& max) : Box2(min.x, min.y, max.x, max.y) {}
    Box2(const Point2<T>& corner, const Dimensions2<T>& size)
        : Box2(corner.x, corner.y, corner.x + size.width, corner.y + size.height) {}
    Box2(const Point2<T>& corner, T width, T height) : Box2(corner.x, corner.y, corner.x + width, corner.y + height) {}

    T width() const { return max_x - min_x; }
    T height() const { return max_y - min_y; }
    bool contains(const Point2<T>& p) const { return min_x <= p.x && p.x < max_x && min_y <= p.y && p.y < max_y; }
    bool operator==(const Box2& o) const {
        return min_x == o.min_x && min_y == o.min_y && max_x == o.max_x && max_y == o.max_y;
    }
    bool operator!=(const Box2& o) const { return !(*this == o); }
};

template <class T>
struct Point3 {
    T x{};
    T y{};
    T z{};
};

using Point2i = Point2<int>;
using Point2f = Point2<float>;
using Vector2i = Vector2<int>;
using Vector2f = Vector2<float>;

}  // namespace quill::math
