// Integer and real rectangles and the integer point of the drawing calls.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Brio {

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
    Rect Intersection(const Rect& o) const {
        int64_t left = std::max(mX, o.mX);
        int64_t top = std::max(mY, o.mY);
        int64_t right = std::min(int64_t(mX) + mWidth, int64_t(o.mX) + o.mWidth);
        int64_t bottom = std::min(int64_t(mY) + mHeight, int64_t(o.mY) + o.mHeight);
        if (right - left < 0 || bottom - top < 0) return Rect();
        return Rect(int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top));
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
