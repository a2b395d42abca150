// The scan-conversion frame every triangle filler shares: sort, edge set-up, spans, attribute stepping.
#pragma once

#include "framework/raster/fixed_point.h"
#include "framework/raster/raster_types.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace Brio::raster {

// Attribute k of a vertex, in the order u, v, a, r, g, b.
inline int32_t Attribute(const RasterVertex& v, int k) {
    switch (k) {
    case 0: return v.u;
    case 1: return v.v;
    case 2: return v.a;
    case 3: return v.r;
    case 4: return v.g;
    default: return v.b;
    }
}

template <std::size_t... I, class F>
inline void UnrollImpl(std::index_sequence<I...>, F&& f) {
    (f(static_cast<int>(I)), ...);
}

// Calls f(0) .. f(N - 1), unrolled.
template <int N, class F>
inline void Unroll(F&& f) {
    UnrollImpl(std::make_index_sequence<N>{}, f);
}

// True when an edge moves 32768 pixels or more in x per row: its 16.16 slope would overflow.
inline bool SlopeOverflows(int32_t dx, int32_t dy) {
    int64_t magnitude = dx < 0 ? -int64_t{dx} : int64_t{dx};
    return magnitude >= (int64_t{dy} << 15);
}

// Walks the triangle row by row and hands every covered pixel to Shader::Shade with its attributes.
// Shader gives kFirst/kLast (the attribute range it interpolates), kFiltered (half-texel shift),
// kSpans<Format> (whether ShadeSpan<Format>(pixel, count, attributes, steps) draws whole spans),
// a constructor from the texture and colour blocks, Prepare (may rewrite its copy of the vertices)
// and Shade<Format>(pixel, attributes).
template <class Fmt, class Shader>
void FillTriangle(const RasterVertex* vertices, void* bits, uint32_t pitch, const RasterTexture* texture,
                  const RasterColor* colour) {
    using Pixel = typename Fmt::Pixel;
    constexpr int kFirst = Shader::kFirst;
    constexpr int N = Shader::kLast - Shader::kFirst;

    RasterVertex work[3] = {vertices[0], vertices[1], vertices[2]};
    const Shader shader(texture, colour);
    shader.Prepare(work);

    // Stable sort by y.
    const RasterVertex* top = &work[0];
    const RasterVertex* mid = &work[1];
    const RasterVertex* bot = &work[2];
    if (mid->y < top->y) std::swap(top, mid);
    if (mid->y > bot->y) std::swap(mid, bot);
    if (top->y > mid->y) std::swap(top, mid);

    const int32_t y0 = Ceiling(top->y);
    const int32_t y1 = Ceiling(mid->y);
    const int32_t y2 = Ceiling(bot->y);
    if (y0 == y2) return;

    const int32_t dy = Sub32(bot->y, top->y);
    const int64_t longReciprocal = Reciprocal(dy);
    const int32_t slopeLong = GradientR(Sub32(bot->x, top->x), longReciprocal);
    int32_t dAdy[N > 0 ? N : 1];
    Unroll<N>([&](int k) {
        dAdy[k] = GradientR(Sub32(Attribute(*bot, kFirst + k), Attribute(*top, kFirst + k)), longReciprocal);
    });

    const int32_t midDy = Sub32(mid->y, top->y);
    const int32_t xMid = Add32(top->x, Scale(slopeLong, midDy));
    if (xMid == mid->x) return;

    const int32_t prestep = Sub32(Wrap32(static_cast<uint32_t>(y0) << 16), top->y);
    int32_t xLong = Add32(top->x, Scale(slopeLong, prestep));
    uint32_t attrLong[N > 0 ? N : 1];
    Unroll<N>([&](int k) {
        attrLong[k] = static_cast<uint32_t>(Add32(Attribute(*top, kFirst + k), Scale(dAdy[k], prestep)));
    });

    const int64_t widthReciprocal = Reciprocal(Sub32(mid->x, xMid));
    uint32_t dAdx[N > 0 ? N : 1];
    Unroll<N>([&](int k) {
        int64_t along = (int64_t{dAdy[k]} * midDy) >> 16;
        int64_t across = int64_t{Attribute(*mid, kFirst + k)} - along - int64_t{Attribute(*top, kFirst + k)};
        dAdx[k] = static_cast<uint32_t>(Low32(MulShift64(across, widthReciprocal, 32)));
    });

    const bool longOnLeft = xMid < mid->x;

    // An overflowing slope makes the edges meaningless; then every span is held to the x range of the
    // vertices, which lie inside the clip rectangle, so nothing is ever written outside it.
    int32_t spanMin = INT32_MIN;
    int32_t spanMax = INT32_MAX;
    if (SlopeOverflows(Sub32(bot->x, top->x), dy) || (y1 > y0 && SlopeOverflows(Sub32(mid->x, top->x), midDy)) ||
        (y2 > y1 && SlopeOverflows(Sub32(bot->x, mid->x), Sub32(bot->y, mid->y)))) {
        int32_t lo = top->x < mid->x ? top->x : mid->x;
        int32_t hi = top->x < mid->x ? mid->x : top->x;
        lo = bot->x < lo ? bot->x : lo;
        hi = bot->x > hi ? bot->x : hi;
        spanMin = Snap(lo);
        spanMax = Snap(hi);
    }

    const std::ptrdiff_t stride = Fmt::kWide ? pitch / 4 : pitch / 2;
    Pixel* row = static_cast<Pixel*>(bits) + static_cast<std::ptrdiff_t>(y0) * stride;

    auto span = [&](int32_t xShort) {
        int32_t xFirst = Snap(longOnLeft ? xLong : xShort);
        int32_t xEnd = Snap(longOnLeft ? xShort : xLong);
        if (xFirst < spanMin) xFirst = spanMin;
        if (xEnd > spanMax) xEnd = spanMax;
        int64_t n = (int64_t{xEnd} - xFirst) >> 16;
        if (n <= 0) return;
        Pixel* dst = row + (xFirst >> 16);
        uint32_t attr[N > 0 ? N : 1];
        const int32_t offset = Sub32(xFirst, xLong);
        Unroll<N>([&](int k) {
            attr[k] = attrLong[k] + static_cast<uint32_t>(Scale(static_cast<int32_t>(dAdx[k]), offset));
        });
        if constexpr (Shader::kFiltered) {
            attr[0] -= 0x8000;
            attr[1] -= 0x8000;
        }
        if constexpr (Shader::template kSpans<Fmt>) {
#if defined(__GNUC__)
            // The next row's pixels under this span are asked for now: a sprite's rows lie a page
            // apart, so each would otherwise wait for its memory when its span begins.
            const char* next = reinterpret_cast<const char*>(dst + stride);
            for (int64_t k = 0; k < n * int64_t(sizeof(Pixel)); k += 64) __builtin_prefetch(next + k, 1);
#endif
            shader.template ShadeSpan<Fmt>(dst, static_cast<int32_t>(n), attr, dAdx);
        } else {
            for (int64_t i = 0; i < n; ++i) {
                shader.template Shade<Fmt>(dst, attr);
                ++dst;
                Unroll<N>([&](int k) { attr[k] += dAdx[k]; });
            }
        }
    };
    auto nextRow = [&](int32_t& xShort, int32_t slopeShort) {
        xLong = Add32(xLong, slopeLong);
        xShort = Add32(xShort, slopeShort);
        Unroll<N>([&](int k) { attrLong[k] += static_cast<uint32_t>(dAdy[k]); });
        row += stride;
    };

    if (y1 > y0) {
        const int32_t slopeUpper = Gradient(Sub32(mid->x, top->x), midDy);
        int32_t xShort = Add32(top->x, Scale(slopeUpper, prestep));
        for (int32_t r = y0; r < y1; ++r) {
            span(xShort);
            nextRow(xShort, slopeUpper);
        }
    }
    if (y2 > y1) {
        const int32_t slopeLower = Gradient(Sub32(bot->x, mid->x), Sub32(bot->y, mid->y));
        int32_t xShort = Add32(mid->x, Scale(slopeLower, Sub32(Wrap32(static_cast<uint32_t>(y1) << 16), mid->y)));
        for (int32_t r = y1; r < y2; ++r) {
            span(xShort);
            nextRow(xShort, slopeLower);
        }
    }
}

}  // namespace Brio::raster
