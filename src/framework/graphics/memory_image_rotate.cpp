// Memory image rotated and sub-pixel blits: backward mapping in 16.16 with bilinear, alpha-weighted samples.
#include "framework/graphics/memory_image.h"
#include "framework/graphics/memory_image_draw.h"

#include <cmath>

namespace Brio {
namespace {

// Integer division rounding down and up, in 64 bits.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Narrows [first, last] to the pixels whose position along one axis (start p, increment step, 16.16)
// lies on one of the source's n lines. Neighbours past the last line repeat it, so edge lines are
// drawn in full. False when the row is skipped.
bool LimitAxis(int64_t p, int64_t step, int64_t n, int64_t& first, int64_t& last) {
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

// Additive: each channel adds its sample, scaled by the colour unless white, and saturates; the
// destination keeps its alpha.
struct AddSample {
    bool white;
    uint32_t add[3];  // the colour's channels times its alpha, over 255
    void operator()(uint32_t& d, const Sample& s) const {
        uint32_t result = d & 0xFF000000u;
        for (int ch = 0; ch < 3; ++ch) {
            const int shift = 16 - 8 * ch;
            const uint32_t amount = white ? s.sum[ch] >> 8 : (s.sum[ch] * add[ch]) >> 16;
            result |= draw::Saturate(((d >> shift) & 0xFF) + amount) << shift;
        }
        d = result;
    }
};

// Normal: the sample, tinted unless white, replaces a nearly covered pixel and is composited over
// any other by its coverage.
struct OverSample {
    bool white;
    uint32_t tint[3];  // red, green, blue
    void operator()(uint32_t& d, Sample s) const {
        if (!white)
            for (int ch = 0; ch < 3; ++ch) s.sum[ch] = (s.sum[ch] * (tint[ch] + 1)) >> 8;
        if (s.alpha > 250) {
            d = 0xFF000000u | (std::min<uint32_t>(s.sum[0] >> 8, 255) << 16) |
                (std::min<uint32_t>(s.sum[1] >> 8, 255) << 8) | std::min<uint32_t>(s.sum[2] >> 8, 255);
            return;
        }
        const uint32_t dA = d >> 24;
        const uint32_t cover = 256 - (((256 - dA) * (256 - s.alpha)) >> 8);
        uint32_t result = (cover - 1) << 24;
        for (int ch = 0; ch < 3; ++ch) {
            const int shift = 16 - 8 * ch;
            const uint32_t value = ((((d >> shift) & 0xFF) * dA >> 8) * (256 - s.alpha) + (s.sum[ch] & ~0xFFu)) / cover;
            result |= std::min<uint32_t>(value, 255) << shift;
        }
        d = result;
    }
};

// One destination row: the samples of columns [first, last], source position (px, py) at column 0
// moving by (stepX, stepY) per column, each handed with its pixel to op.
template <class Fetch, class Op>
[[gnu::always_inline]] inline void SampleRow(uint32_t* out, const Fetch& pixels, const SourceWindow& window, int64_t px,
                                             int64_t py, int64_t stepX, int64_t stepY, int64_t first, int64_t last,
                                             uint32_t fade, const Op& op) {
    for (int64_t i = first; i <= last; ++i) {
        Sample sample;
        if (BilinearSample(pixels, window, px + i * stepX, py + i * stepY, fade, sample)) op(out[i], sample);
    }
}

}  // namespace

void MemoryImage::BltF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                       int32_t drawMode) {
    Rect rect = srcRect;
    MemoryImage* source = draw::ResolveSource(src, rect);
    if (!source) return;
    BltRotated(source, x, y, rect, clip, color, drawMode, 0.0, 0.0f, 0.0f);
}

void MemoryImage::BltRotated(Image* src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                             int32_t drawMode, double angle, float centerX, float centerY) {
    Rect rect = srcRect;
    MemoryImage* source = draw::ResolveSource(src, rect);
    if (!source || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(angle) || !std::isfinite(centerX) ||
        !std::isfinite(centerY))
        return;
    // A source rectangle reaching outside its image would read past it.
    if (rect.mX < 0 || rect.mY < 0 || int64_t(rect.mX) + rect.mWidth > source->GetWidth() ||
        int64_t(rect.mY) + rect.mHeight > source->GetHeight() || rect.mWidth <= 0 || rect.mHeight <= 0)
        return;

    const float c = float(std::cos(angle)), s = float(std::sin(angle));
    const float cx = centerX, cy = centerY;
    float left = 10000000.0f, top = 10000000.0f, right = -10000000.0f, bottom = -10000000.0f;
    const float corners[4][2] = {
        {0, 0}, {float(rect.mWidth), 0}, {0, float(rect.mHeight)}, {float(rect.mWidth), float(rect.mHeight)}};
    for (const auto& corner : corners) {
        const float u = corner[0] - cx, v = corner[1] - cy;
        const float px = x + cx + u * c + v * s, py = y + cy - u * s + v * c;
        left = std::min(left, px), right = std::max(right, px);
        top = std::min(top, py), bottom = std::max(bottom, py);
    }
    const Rect bound = draw::ClipToImage(clip, *this);
    const FRect box = FRect(left, top, right - left, bottom - top)
                          .Intersection(FRect(bound.mX, bound.mY, bound.mWidth, bound.mHeight));
    if (box.mWidth <= 0 || box.mHeight <= 0) return;

    const SourceWindow window{size_t(rect.mY) * size_t(source->GetWidth()) + size_t(rect.mX),
                              size_t(source->GetWidth()), rect.mWidth, rect.mHeight};
    const int64_t stepX = int64_t(c * 65536.0f), stepY = int64_t(s * 65536.0f);
    // Every pixel the box touches is a candidate, so a sprite between pixels keeps its last column
    // and row; the row limits leave out those whose position falls outside the source.
    const int32_t x0 = int32_t(box.mX), y0 = int32_t(box.mY);
    const int64_t candidates = int64_t(std::ceil(box.mX + box.mWidth)) - x0;
    const int32_t rows = int32_t(std::ceil(box.mY + box.mHeight)) - y0;
    const bool white = color == Color::White;
    const uint32_t kA = uint32_t(color.mAlpha), kR = uint32_t(color.mRed), kG = uint32_t(color.mGreen),
                   kB = uint32_t(color.mBlue);
    // Only the normal mode fades by the colour's alpha; the additive one scales by it instead.
    const uint32_t fade = drawMode == 0 && !white ? kA : 256;
    const AddSample add{white, {kA * kR / 255, kA * kG / 255, kA * kB / 255}};
    const OverSample over{white, {kR, kG, kB}};
    uint32_t* bits = GetBits();

    // One loop for each source form, so no pixel read tests which one it is.
    auto drawRows = [&](const auto& pixels) {
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t Y = y0 + r;
            if (Y < bound.mY || Y >= bound.mY + bound.mHeight) continue;
            const float dx = float(x0) - cx - x, dy = float(Y) - cy - y;
            const float fx = (cx + dx * c - dy * s) * 65536.0f, fy = (cy + dx * s + dy * c) * 65536.0f;
            if (!(std::fabs(fx) < 1e15f && std::fabs(fy) < 1e15f)) continue;  // far outside any source
            const int64_t px = int64_t(fx), py = int64_t(fy);
            int64_t first = 0, last = candidates - 1;
            if (!LimitAxis(px, stepX, rect.mWidth, first, last)) continue;
            if (!LimitAxis(py, stepY, rect.mHeight, first, last)) continue;
            last = std::min<int64_t>(last, bound.mX + bound.mWidth - 1 - x0);
            first = std::max<int64_t>(first, bound.mX - x0);
            // The limits keep every position inside the source rectangle; the position moves in a
            // straight line, so checking both ends makes sure of it.
            auto inside = [&](int64_t i) {
                const int64_t sxp = px + i * stepX, syp = py + i * stepY;
                return sxp >= 0 && syp >= 0 && (sxp >> 16) < rect.mWidth && (syp >> 16) < rect.mHeight;
            };
            while (first <= last && !inside(first)) ++first;
            while (last >= first && !inside(last)) --last;
            if (first > last) continue;
            uint32_t* out = bits + size_t(Y) * size_t(mWidth) + size_t(x0);
            if (drawMode != 0) SampleRow(out, pixels, window, px, py, stepX, stepY, first, last, fade, add);
            else SampleRow(out, pixels, window, px, py, stepX, stepY, first, last, fade, over);
        }
    };
    draw::WithFetch(*source, drawRows);
    MarkBitsChanged();
}

}  // namespace Brio
