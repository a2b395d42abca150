// Memory image fills and lines: alpha-over rectangles, plain, additive and anti-aliased lines, coverage spans.
#include "framework/graphics/memory_image.h"
#include "framework/graphics/memory_image_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Brio {
namespace {

// Each channel is cut to its low byte, so a value outside 0 to 255 wraps (256 becomes 0) and never
// spills into its neighbour's bits.
uint32_t Packed(const Color& c) {
    return (uint32_t(c.mAlpha & 0xFF) << 24) | (uint32_t(c.mRed & 0xFF) << 16) | (uint32_t(c.mGreen & 0xFF) << 8) |
           uint32_t(c.mBlue & 0xFF);
}

// The plain line's pixel: opaque colours lose a step (255 gives 254), others blend over.
uint32_t PlainLinePixel(uint32_t d, const Color& c) {
    const uint32_t alpha = uint32_t(c.mAlpha);
    const uint32_t channels[3] = {uint32_t(c.mRed), uint32_t(c.mGreen), uint32_t(c.mBlue)};
    // The alpha byte is set here and the loop adds only colour, so a plotted pixel ends up opaque
    // whatever alpha it had before.
    uint32_t out = 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        const uint32_t s = channels[i];
        uint32_t v;
        if (alpha == 255) {
            // Values up to 127 come through unchanged and those from 128 lose one: 100 gives 25627
            // >> 8 = 100, 128 gives 32767 >> 8 = 127.
            v = (s * 255 + 127) >> 8;
        } else {
            const uint32_t dc = (d >> shift) & 0xFF;
            // Both halves round on their own. White over white at alpha 128 gives 127 + 127 = 254,
            // so the sum stays within a byte.
            v = ((dc * (256 - alpha) + 127) >> 8) + ((((s * alpha + 128) >> 8) * 255 + 127) >> 8);
        }
        out |= (v & 0xFF) << shift;
    }
    return out;
}

// Adds the colour, scaled by alpha / 255 and rounded down, to what is there. A sum can pass 255
// (200 + 128 = 328), so it must be saturated before it is shifted into place.
uint32_t AdditiveLinePixel(uint32_t d, const Color& c) {
    const uint32_t alpha = uint32_t(c.mAlpha);
    const uint32_t r = draw::Saturate(((d >> 16) & 0xFF) + uint32_t(c.mRed) * alpha / 255);
    const uint32_t g = draw::Saturate(((d >> 8) & 0xFF) + uint32_t(c.mGreen) * alpha / 255);
    const uint32_t b = draw::Saturate((d & 0xFF) + uint32_t(c.mBlue) * alpha / 255);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Coordinates that can be drawn at all: finite, and small enough that their differences fit int32.
bool Drawable(double a, double b, double c, double d) {
    // The negated test also turns away NaN, which fails every comparison. Below 2^30, even the
    // inclusive width hi - lo + 1 of a line still fits int32.
    for (double v : {a, b, c, d})
        if (!(std::fabs(v) < 1073741824.0)) return false;
    return true;
}

}  // namespace

void MemoryImage::FillRect(const Rect& rect, const Color& color, int32_t) {
    // Callers clip first; a rectangle reaching outside is held to the image rather than written past it.
    const Rect r = draw::ClipToImage(rect, *this);
    uint32_t* bits = GetBits();
    const uint32_t packed = Packed(color);
    const uint32_t alpha = uint32_t(color.mAlpha) & 0xFF;
    for (int32_t y = r.mY; y < r.mY + r.mHeight; ++y) {
        uint32_t* row = bits + size_t(y) * size_t(mWidth) + r.mX;
        // An opaque colour replaces the pixel, alpha byte included, without reading it.
        if (alpha == 255) std::fill_n(row, r.mWidth, packed);
        else draw::FillRun(row, size_t(r.mWidth), [=](uint32_t d) { return draw::AlphaOver(d, packed, alpha); });
    }
    MarkBitsChanged();
}

void MemoryImage::ClearRect(const Rect& rect) {
    const Rect r = draw::ClipToImage(rect, *this);
    uint32_t* bits = GetBits();
    for (int32_t y = r.mY; y < r.mY + r.mHeight; ++y)
        std::fill_n(bits + size_t(y) * size_t(mWidth) + r.mX, r.mWidth, 0u);
    MarkBitsChanged();
}

void MemoryImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode) {
    if (!Drawable(x1, y1, x2, y2)) return;
    if (y1 == y2) {
        const double lo = std::min(x1, x2), hi = std::max(x1, x2);
        // Both ends are truncated and included: x from 2.7 to 5.2 covers columns 2 to 5, a width
        // of 4.
        FillRect(Rect(int32_t(lo), int32_t(y1), int32_t(hi) - int32_t(lo) + 1, 1), color, 0);
        return;
    }
    if (x1 == x2) {
        const double lo = std::min(y1, y2), hi = std::max(y1, y2);
        FillRect(Rect(int32_t(x1), int32_t(lo), 1, int32_t(hi) - int32_t(lo) + 1), color, 0);
        return;
    }
    if (drawMode != 0 && drawMode != 1) {
        MarkBitsChanged();
        return;
    }
    const bool additive = drawMode == 1;
    // The comparison is strict, so a 45 degree line steps along y. The minor coordinate then moves
    // at most one pixel a step.
    const bool xMajor = std::fabs(x2 - x1) > std::fabs(y2 - y1);
    // Major and minor coordinates, ordered so the major one increases.
    double ma1 = xMajor ? x1 : y1, mi1 = xMajor ? y1 : x1, ma2 = xMajor ? x2 : y2, mi2 = xMajor ? y2 : x2;
    // Both pairs are swapped together to keep the end points whole. The minor direction is worked
    // out only afterwards, since it may turn round here.
    if (ma2 < ma1) {
        std::swap(ma1, ma2);
        std::swap(mi1, mi2);
    }
    const double dMajor = std::fabs(ma2 - ma1), dMinor = std::fabs(mi2 - mi1);
    const int step = mi2 >= mi1 ? 1 : -1;
    const int32_t minorLo = int32_t(std::min(mi1, mi2)), minorHi = int32_t(std::max(mi1, mi2));
    // Bresenham's error term, kept in doubles. From (0,0) to (4,2) it starts at 0 and the line
    // visits (0,0), (1,0), (2,1), (3,1), (4,2).
    double error = 2 * dMinor - dMajor;
    // The fraction of the starting minor coordinate brings the first side step forward; additive
    // lines start without it.
    if (!additive) error += (mi1 - std::trunc(mi1)) * 2 * dMinor;
    int32_t major = int32_t(ma1), minor = int32_t(mi1);
    uint32_t* bits = GetBits();
    auto plot = [&](int32_t ma, int32_t mi) {
        const int32_t x = xMajor ? ma : mi, y = xMajor ? mi : ma;
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;  // callers clip; never write outside
        uint32_t& p = bits[size_t(y) * size_t(mWidth) + size_t(x)];
        p = additive ? AdditiveLinePixel(p, color) : PlainLinePixel(p, color);
    };
    plot(major, minor);
    for (++major; major <= ma2; ++major) {
        if (error <= 0) {
            error += 2 * dMinor;
        } else {
            minor += step;
            // The starting bias can call for a side step past the end point's row or column, so
            // the line stops there.
            if (minor < minorLo || minor > minorHi) break;
            error += 2 * (dMinor - dMajor);
        }
        plot(major, minor);
    }
    MarkBitsChanged();
}

void MemoryImage::DrawLineAA(double x1, double y1, double x2, double y2, const Color& color, int32_t drawMode) {
    if (!Drawable(x1, y1, x2, y2)) return;
    if (y1 == y2 || x1 == x2) {
        DrawLine(x1, y1, x2, y2, color, 0);
        return;
    }
    if (drawMode != 0) {
        MarkBitsChanged();
        return;
    }
    // From here y only grows, and the horizontal direction is carried by xStep alone.
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int32_t ix1 = int32_t(x1), iy1 = int32_t(y1), ix2 = int32_t(x2), iy2 = int32_t(y2);
    const int32_t adx = std::abs(ix2 - ix1), dy = iy2 - iy1;
    const bool yMajor = adx < dy;
    const int32_t xStep = ix2 >= ix1 ? 1 : -1;
    const int32_t length = yMajor ? dy : adx;
    // Minor movement per step in 16.16, at most 65536: 1 down over 4 across gives 16384. A line
    // within one pixel has length 0 and must skip the division.
    const int32_t slope = length == 0 ? 0 : int32_t((yMajor ? double(adx) / dy : double(dy) / adx) * 65536.0);
    // The starting error is the product of both fractions: a start at (1.5, 2.5) gives 0.25, or
    // 16384.
    int32_t error = int32_t(std::fabs(x1 - std::trunc(x1)) * std::fabs(y1 - std::trunc(y1)) * 65536.0);
    const uint32_t packed = Packed(color) & 0xFFFFFFu;
    const uint32_t alpha = uint32_t(color.mAlpha) & 0xFF;
    uint32_t* bits = GetBits();
    auto plot = [&](int32_t x, int32_t y, uint32_t coverage) {
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
        // Using alpha + 1 lets the shift by 8 stand in for a division: alpha 128 at coverage 255
        // gives 32895 >> 8 = 128, and alpha 0 gives 0.
        const uint32_t weight = alpha == 255 ? coverage : ((alpha + 1) * coverage) >> 8;
        uint32_t& p = bits[size_t(y) * size_t(mWidth) + size_t(x)];
        p = draw::AlphaOver(p, packed, weight);
    };
    int32_t x = ix1, y = iy1;
    uint32_t f = uint32_t(error >> 8) & 255;
    plot(x, y, 255 - f);
    for (int32_t i = 0; i < length - 1; ++i) {
        error += slope;
        // Taken before the carry is removed, which is harmless because the carry lies above these
        // bits: 81920 gives 64, then wraps to 16384.
        f = uint32_t(error >> 8) & 255;
        if (error > 0xFFFF) {
            if (yMajor) x += xStep;
            else ++y;
            error &= 0xFFFF;
        }
        if (yMajor) ++y;
        else x += xStep;
        // The two neighbours across the line share a coverage of 255 between them, split by the
        // error's fraction.
        plot(x, y, 255 - f);
        if (yMajor) plot(x + xStep, y, f);
        else plot(x, y + 1, f);
    }
    // The loop stops one short, so the last pixel lands exactly on the truncated end point,
    // whatever rounding the slope gathered.
    plot(ix2, iy2, 255 - f);
    MarkBitsChanged();
}

void MemoryImage::FillSpansWithCoverage(const Span* spans, int32_t count, const Color& color, int32_t,
                                        const uint8_t* coverage, int32_t coverX, int32_t coverY, int32_t coverWidth,
                                        int32_t coverHeight) {
    uint32_t* bits = GetBits();
    const uint32_t packed = Packed(color) & 0xFFFFFFu;
    const uint32_t alpha = uint32_t(color.mAlpha) & 0xFF;
    // A null span list or coverage map, or a count of zero or less, draws nothing.
    for (int32_t s = 0; spans && coverage && s < count; ++s) {
        const Span& span = spans[s];
        // In 64 bits: spans and coverage maps from damaged data may lie near the 32-bit limits.
        const int64_t row = int64_t(span.y) - coverY;
        if (span.y < 0 || span.y >= mHeight || row < 0 || row >= coverHeight) continue;
        uint32_t* line = bits + size_t(span.y) * size_t(mWidth);
        // Only the part of the span on the image is walked.
        const int64_t from = std::max<int64_t>(0, -int64_t(span.x));
        // A span at x = -3 with width 10 on a wide image runs i from 3 to 9, touching columns 0 to
        // 6. A negative width gives an empty range.
        const int64_t to = std::min<int64_t>(span.width, int64_t(mWidth) - span.x);
        for (int64_t i = from; i < to; ++i) {
            const int64_t x = span.x + i;
            const int64_t column = x - coverX;
            // Pixels outside the image or the coverage map are left alone.
            if (x < 0 || x >= mWidth || column < 0 || column >= coverWidth) continue;
            // Adding 1 to the coverage keeps full strength exact: 255 * 256 >> 8 = 255, while
            // coverage 0 gives 255 >> 8 = 0 and the pixel is skipped.
            const uint32_t weight = (alpha * (uint32_t(coverage[size_t(row) * size_t(coverWidth) + column]) + 1)) >> 8;
            if (weight != 0) line[x] = draw::AlphaOver(line[x], packed, weight);
        }
    }
    MarkBitsChanged();
}

}  // namespace Brio
