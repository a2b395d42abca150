// Integer and real rectangles and the integer point of the drawing calls.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Brio {

// trunc(v) held to the int32 range; not-a-number gives 0. Positions computed in floating point
// pass through it, so damaged values can never make the conversion undefined.
inline int32_t TruncateToInt32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

struct Point {
    int32_t mX = 0;
    int32_t mY = 0;
    Point() = default;
    Point(int32_t x, int32_t y) : mX(x), mY(y) {}
    bool operator==(const Point& o) const { return mX == o.mX && mY == o.mY; }
};

// Covers columns x .. x + width - 1 and rows y .. y + height - 1.
struct Rect {
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;

    Rect() = default;
    Rect(int32_t x, int32_t y, int32_t width, int32_t height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    // A touching result keeps its position with a zero size; rectangles apart give all zero.
    Rect Intersection(const Rect& o) const { return Intersect(mX, mY, mWidth, mHeight, o); }

    // Rect(x, y, width, height).Intersection(o) for a rectangle whose edges may lie beyond 32 bits.
    static Rect Intersect(int64_t x, int64_t y, int64_t width, int64_t height, const Rect& o) {
        int64_t left = std::max<int64_t>(x, o.mX);
        int64_t top = std::max<int64_t>(y, o.mY);
        int64_t right = std::min(x + width, int64_t(o.mX) + o.mWidth);
        int64_t bottom = std::min(y + height, int64_t(o.mY) + o.mHeight);
        if (right - left < 0 || bottom - top < 0) return Rect();
        return Rect(int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top));
    }

    // The rectangle as it stands when its fields and far edges fit 32 bits; else only its part
    // inside bounds, since nothing beyond 32 bits can lie on an image.
    static Rect Fit(int64_t x, int64_t y, int64_t width, int64_t height, const Rect& bounds) {
        auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
        if (fits(x) && fits(y) && fits(width) && fits(height) && fits(x + width) && fits(y + height))
            return Rect(int32_t(x), int32_t(y), int32_t(width), int32_t(height));
        return Intersect(x, y, width, height, bounds);
    }

    bool operator==(const Rect& o) const {
        return mX == o.mX && mY == o.mY && mWidth == o.mWidth && mHeight == o.mHeight;
    }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

// The real-valued rectangle of the rotated and fractional blits.
struct FRect {
    double mX = 0;
    double mY = 0;
    double mWidth = 0;
    double mHeight = 0;

    FRect() = default;
    FRect(double x, double y, double width, double height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    FRect Intersection(const FRect& o) const {
        double left = std::max(mX, o.mX);
        double top = std::max(mY, o.mY);
        double width = std::min(mX + mWidth, o.mX + o.mWidth) - left;
        double height = std::min(mY + mHeight, o.mY + o.mHeight) - top;
        if (width < 0 || height < 0) return FRect();
        return FRect(left, top, width, height);
    }

    bool operator==(const FRect& o) const {
        return mX == o.mX && mY == o.mY && mWidth == o.mWidth && mHeight == o.mHeight;
    }
};

}  // namespace Brio
