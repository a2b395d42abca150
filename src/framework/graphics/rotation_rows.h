// The rotated blit's backward mapping shared by memory images and display surfaces: rows, spans and samples.
#pragma once

#include "framework/graphics/rect.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace Brio::draw {

// Integer division rounding down and up, in 64 bits.
inline int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
inline int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Narrows [first, last] to the pixels whose position along one axis (start p, increment step, 16.16)
// lies on one of the source's n lines. Neighbours past the last line repeat it, so edge lines are
// drawn in full. False when the row is skipped.
inline bool LimitAxis(int64_t p, int64_t step, int64_t n, int64_t& first, int64_t& last) {
    const int64_t high = n * 0x10000 - 1;
    if (step > 0) {
        first = std::max(first, CeilDiv(-p, step));
        last = std::min(last, FloorDiv(high - p, step));
    } else if (step == 0) {
        if (p < 0 || p > high) return false;
    } else {
        first = std::max(first, CeilDiv(high - p, step));
        last = std::min(last, FloorDiv(-p, step));
    }
    return first <= last;
}

struct Sample {
    uint32_t alpha;   // A: the sum of the four weights, at most 255
    uint32_t sum[3];  // red, green, blue, each the channel times its weight, summed
};

// Where the samples of a rotated blit come from: the source rectangle within its image.
struct SourceWindow {
    size_t origin;  // the rectangle's first pixel
    size_t pitch;   // source pixels per row
    int32_t width;
    int32_t height;
};

// The bilinear, alpha-weighted sample at 16.16 position (sx, sy) of the window; false when its
// coverage is 0. Past the last column or row the neighbour is the edge pixel itself. A fade below 256
// scales the four weights first.
// Inlined by force: a call per pixel costs the rotated blit a tenth of its speed.
template <class Fetch>
[[gnu::always_inline]] inline bool BilinearSample(const Fetch& pixels, const SourceWindow& window, int64_t sx,
                                                  int64_t sy, uint32_t fade, Sample& sample) {
    const uint32_t fx = (uint32_t(sx) & 0xFFFE) + 1, fy = (uint32_t(sy) & 0xFFFE) + 1;
    const int64_t xi = sx >> 16, yi = sy >> 16;
    const size_t at = window.origin + size_t(yi) * window.pitch + size_t(xi);
    const size_t right = xi + 1 < window.width ? 1 : 0, below = yi + 1 < window.height ? window.pitch : 0;
    const uint32_t p00 = pixels[at], p10 = pixels[at + right], p01 = pixels[at + below],
                   p11 = pixels[at + below + right];
    uint32_t w00 = ((((0x10000 - fx) * (0x10000 - fy)) >> 16) * (p00 >> 24)) >> 16;
    uint32_t w10 = (((fx * (0x10000 - fy)) >> 16) * (p10 >> 24)) >> 16;
    uint32_t w01 = ((((0x10000 - fx) * fy) >> 16) * (p01 >> 24)) >> 16;
    uint32_t w11 = (((fx * fy) >> 16) * (p11 >> 24)) >> 16;
    if (fade < 256) {
        w00 = (w00 * fade) >> 8, w10 = (w10 * fade) >> 8, w01 = (w01 * fade) >> 8, w11 = (w11 * fade) >> 8;
    }
    sample.alpha = w00 + w10 + w01 + w11;
    if (sample.alpha == 0) return false;
    for (int ch = 0; ch < 3; ++ch) {
        const int shift = 16 - 8 * ch;
        sample.sum[ch] = ((p00 >> shift) & 0xFF) * w00 + ((p10 >> shift) & 0xFF) * w10 + ((p01 >> shift) & 0xFF) * w01 +
                         ((p11 >> shift) & 0xFF) * w11;
    }
    return true;
}

// The rows of a rotated blit: the source rectangle (w x h) turned by angle about (cx, cy) from its
// top left and placed at (x, y), held to bound. Each row that reaches the source gives its
// destination row, the 16.16 source position of candidate column 0 and the columns [first, last]
// (relative to X0) whose positions lie inside the source.
class RotationRows {
public:
    // False when the turned rectangle misses bound, or a value is not finite.
    bool Plan(float x, float y, int32_t w, int32_t h, double angle, float cx, float cy, const Rect& bound) {
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(angle) || !std::isfinite(cx) ||
            !std::isfinite(cy) || w <= 0 || h <= 0)
            return false;
        mX = x, mY = y, mCx = cx, mCy = cy, mW = w, mH = h, mBound = bound;
        mC = float(std::cos(angle)), mS = float(std::sin(angle));
        float left = 10000000.0f, top = 10000000.0f, right = -10000000.0f, bottom = -10000000.0f;
        const float corners[4][2] = {{0, 0}, {float(w), 0}, {0, float(h)}, {float(w), float(h)}};
        for (const auto& corner : corners) {
            const float u = corner[0] - cx, v = corner[1] - cy;
            const float px = x + cx + u * mC + v * mS, py = y + cy - u * mS + v * mC;
            left = std::min(left, px), right = std::max(right, px);
            top = std::min(top, py), bottom = std::max(bottom, py);
        }
        const FRect box = FRect(left, top, right - left, bottom - top)
                              .Intersection(FRect(bound.mX, bound.mY, bound.mWidth, bound.mHeight));
        if (box.mWidth <= 0 || box.mHeight <= 0) return false;
        mStepX = int64_t(mC * 65536.0f), mStepY = int64_t(mS * 65536.0f);
        // Every pixel the box touches is a candidate, so a sprite between pixels keeps its last column
        // and row; the row limits leave out those whose position falls outside the source.
        mX0 = int32_t(box.mX), mY0 = int32_t(box.mY);
        mCandidates = int64_t(std::ceil(box.mX + box.mWidth)) - mX0;
        mRows = int32_t(std::ceil(box.mY + box.mHeight)) - mY0;
        return true;
    }

    // row(Y, px, py, first, last) for every row with something to draw.
    template <class Row>
    void Each(Row&& row) const {
        for (int32_t r = 0; r < mRows; ++r) {
            const int32_t Y = mY0 + r;
            if (Y < mBound.mY || Y >= mBound.mY + mBound.mHeight) continue;
            const float dx = float(mX0) - mCx - mX, dy = float(Y) - mCy - mY;
            const float fx = (mCx + dx * mC - dy * mS) * 65536.0f, fy = (mCy + dx * mS + dy * mC) * 65536.0f;
            if (!(std::fabs(fx) < 1e15f && std::fabs(fy) < 1e15f)) continue;  // far outside any source
            const int64_t px = int64_t(fx), py = int64_t(fy);
            int64_t first = 0, last = mCandidates - 1;
            if (!LimitAxis(px, mStepX, mW, first, last)) continue;
            if (!LimitAxis(py, mStepY, mH, first, last)) continue;
            last = std::min<int64_t>(last, mBound.mX + mBound.mWidth - 1 - mX0);
            first = std::max<int64_t>(first, mBound.mX - mX0);
            // The limits keep every position inside the source rectangle; the position moves in a
            // straight line, so checking both ends makes sure of it.
            auto inside = [&](int64_t i) {
                const int64_t sxp = px + i * mStepX, syp = py + i * mStepY;
                return sxp >= 0 && syp >= 0 && (sxp >> 16) < mW && (syp >> 16) < mH;
            };
            while (first <= last && !inside(first)) ++first;
            while (last >= first && !inside(last)) --last;
            if (first > last) continue;
            row(Y, px, py, first, last);
        }
    }

    int32_t X0() const { return mX0; }
    int64_t StepX() const { return mStepX; }
    int64_t StepY() const { return mStepY; }

private:
    float mX = 0, mY = 0, mCx = 0, mCy = 0, mC = 1, mS = 0;
    int32_t mW = 0, mH = 0;
    Rect mBound;
    int64_t mStepX = 0, mStepY = 0;
    int32_t mX0 = 0, mY0 = 0;
    int64_t mCandidates = 0;
    int32_t mRows = 0;
};

}  // namespace Brio::draw
