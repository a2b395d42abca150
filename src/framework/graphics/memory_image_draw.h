// Pixel helpers shared by the memory image's software drawing: source resolution and blends.
#pragma once

#include "framework/graphics/memory_image.h"
#include "framework/raster/raster_types.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace Brio::draw {

// The memory image that holds a source's pixels: a view is replaced by its parent, with rect
// moved by the view's offset. Marks the image as used as a source. Null when no memory image holds them.
inline MemoryImage* ResolveSource(Image* source, Rect& rect) {
    MemoryImage* image = source ? dynamic_cast<MemoryImage*>(source->PixelOwner(&rect)) : nullptr;
    if (image) image->mUsedAsSource = true;
    return image;
}

// Read source pixel i (in the source image's memory order) of a 32-bit or a palletized image.
struct DirectFetch {
    const uint32_t* bits;
    uint32_t operator()(size_t i) const { return bits[i]; }
    uint32_t operator[](size_t i) const { return bits[i]; }
};
struct PaletteFetch {
    const uint32_t* table;
    const uint8_t* indices;
    uint32_t operator()(size_t i) const { return table[indices[i]]; }
    uint32_t operator[](size_t i) const { return table[indices[i]]; }
};

// A palletized image with neither a pixel array nor a packed copy is read through its colour
// table, so drawing from it does not unpack a pixel array.
inline bool ReadsThroughPalette(const MemoryImage& image) {
    return !image.mBits && !image.mPackedBits && image.mColorTable && image.mColorIndices;
}

// Calls body with the fetch that reads source's pixels, so each loop is built once per store.
template <class Body>
void WithFetch(MemoryImage& source, Body&& body) {
    if (ReadsThroughPalette(source)) body(PaletteFetch{source.mColorTable.get(), source.mColorIndices.get()});
    else body(DirectFetch{source.GetBits()});
}

// The rasteriser's format code for a memory image as destination.
inline int32_t DestinationFormat(const MemoryImage& image) {
    return image.mForcedMode && !image.mHasAlpha && !image.mHasTrans ? RASTER_FORMAT_888 : RASTER_FORMAT_8888;
}

inline uint32_t Saturate(uint32_t v) { return v > 255 ? 255 : v; }

// The blends below are written without branches or integer divisions, so loops over them
// vectorise; the tests prove each replacement exact over its whole input range.

// floor(x / 255) for 0 <= x <= 65025 (any product of two channels).
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// floor(a * 255 / n) for 0 <= a <= n <= 255, n >= 1. The quotient lies below 256 and, when not a
// whole number, at least 1/255 below the next one; a single-precision quotient errs by under
// 2^-16, so truncating it is exact.
inline uint32_t ScaledQuotient(uint32_t a, uint32_t n) {
    return uint32_t(int32_t(float(int32_t(a * 255)) / float(int32_t(n))));
}

// c ? x : y by masks: a conditional the compiler cannot turn back into a branch around the float
// quotient (which would keep the loop from vectorising).
inline uint32_t Pick(bool c, uint32_t x, uint32_t y) {
    const uint32_t m = 0u - uint32_t(c);
    return (x & m) | (y & ~m);
}

// Split blend: red and blue on the 0x00FF00FF word, green apart, each product shifted before adding.
inline uint32_t SplitBlend(uint32_t d, uint32_t s, uint32_t w) {
    const uint32_t inv = 256 - w;
    const uint32_t rb = ((((d & 0xFF00FFu) * inv) >> 8) + (((s & 0xFF00FFu) * w) >> 8)) & 0xFF00FFu;
    const uint32_t g = ((((d & 0xFF00u) * inv) >> 8) + (((s & 0xFF00u) * w) >> 8)) & 0xFF00u;
    return rb | g;
}

// Composite alpha of drawing weight a (0..255) over destination alpha dA: the new alpha
// dA + (255 - dA) * a / 255 and the source weight w = a * 255 / newA; false when the new alpha is 0
// (the pixel becomes 0), which happens only for a = dA = 0. An opaque destination gives 255 and a.
inline bool CompositeAlpha(uint32_t dA, uint32_t a, uint32_t& newA, uint32_t& w) {
    newA = dA + Div255((255 - dA) * a);
    // newA >= a always holds, so the quotient is in range; newA = 0 only with a = 0.
    w = ScaledQuotient(a, newA | (newA == 0));
    return newA != 0;
}

// The alpha-over blend of the fills, lines and spans: colour c (0x00RRGGBB) with weight a.
inline uint32_t AlphaOver(uint32_t d, uint32_t c, uint32_t a) {
    uint32_t newA, w;
    const bool covered = CompositeAlpha(d >> 24, a, newA, w);
    const uint32_t inv = 256 - w;
    const uint32_t r = (((d >> 16) & 0xFF) * inv + ((c >> 16) & 0xFF) * w) >> 8;
    const uint32_t g = (((d >> 8) & 0xFF) * inv + ((c >> 8) & 0xFF) * w) >> 8;
    const uint32_t b = ((d & 0xFF) * inv + (c & 0xFF) * w) >> 8;
    return Pick(covered, (newA << 24) | (r << 16) | (g << 8) | b, 0);
}

// CompositeAlpha where every destination pixel is known to be opaque: alpha 255, weight a.
template <bool kOpaqueDest>
inline void Composite(uint32_t dA, uint32_t a, uint32_t& newA, uint32_t& w) {
    if constexpr (kOpaqueDest) {
        newA = 255;
        w = a;
    } else {
        CompositeAlpha(dA, a, newA, w);
    }
}

// The blit paths of the normal draw mode, one source word s onto destination word d, returning the
// new destination word. Transparent sources leave d; every op is a select, never a branch. The ops
// that composite have a form for runs whose destination pixels are all opaque (kOpaqueDest), which
// gives the same words without the quotient.
template <bool kOpaqueDest = false>
struct OverOp {
    uint32_t operator()(uint32_t d, uint32_t s) const {
        const uint32_t sA = s >> 24;
        uint32_t newA, w;
        Composite<kOpaqueDest>(d >> 24, sA, newA, w);
        return Pick(sA == 0, d, (newA << 24) | SplitBlend(d, s, w));
    }
    OverOp<true> OverOpaque() const { return {}; }
};

// The over path for opaque sources: any destination alpha gives alpha 255 and weight 255.
struct OverOpaqueOp {
    uint32_t operator()(uint32_t d, uint32_t s) const { return 0xFF000000u | SplitBlend(d, s, 255); }
};

// The opaque-destination path: opaque sources are copied, translucent ones blended by their alpha.
struct OpaqueDestOp {
    uint32_t operator()(uint32_t d, uint32_t s) const {
        const uint32_t sA = s >> 24;
        const uint32_t blended = 0xFF000000u | SplitBlend(d, s, sA);
        return sA == 255 ? s : sA == 0 ? d : blended;
    }
};

template <bool kOpaqueDest = false>
struct GreyOp {
    uint32_t k, kA;
    uint32_t operator()(uint32_t d, uint32_t s) const {
        const uint32_t t = Div255((s >> 24) * kA);
        uint32_t newA, w;
        Composite<kOpaqueDest>(d >> 24, t, newA, w);
        const uint32_t inv = 256 - w;
        const uint32_t scaled = (((s & 0xFF00FFu) * k) >> 8) & 0xFF00FFu;
        const uint32_t red = (((scaled >> 16) & 0xFF) * w + ((d >> 16) & 0xFF) * inv) >> 8;
        const uint32_t blue = (((scaled & 0xFF) * w) >> 8) + (((d & 0xFF) * inv) >> 8);
        const uint32_t green = (((d >> 8) & 0xFF) * inv + ((((s >> 8) & 0xFF) * w * k) >> 8)) >> 8;
        return Pick(t == 0, d, (newA << 24) | ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF));
    }
    GreyOp<true> OverOpaque() const { return {k, kA}; }
};

template <bool kOpaqueDest = false>
struct ColourOp {
    uint32_t kR, kG, kB, kA;
    uint32_t operator()(uint32_t d, uint32_t s) const {
        const uint32_t t = Div255((s >> 24) * kA);
        uint32_t newA, w;
        Composite<kOpaqueDest>(d >> 24, t, newA, w);
        const uint32_t inv = 256 - w;
        const uint32_t red = (((s >> 16) & 0xFF) * w * kR + ((d >> 16) & 0xFF) * inv * 256) >> 16;
        const uint32_t green = (((((s >> 8) & 0xFF) * w * kG) >> 8) + ((d >> 8) & 0xFF) * inv) >> 8;
        const uint32_t blue = (((s & 0xFF) * w * kB) >> 16) + (((d & 0xFF) * inv) >> 8);
        return Pick(t == 0, d, (newA << 24) | ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF));
    }
    ColourOp<true> OverOpaque() const { return {kR, kG, kB, kA}; }
};

// Loops over whole rows are built twice on x86-64 with GCC, for the baseline (SSE2) and for AVX2,
// and the wider one is chosen at load time where the processor has it.
// Not under ThreadSanitizer: its instrumented load-time choosers run before its runtime starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define BRIO_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define BRIO_WIDE_LOOP
#endif

// d[k] = op(d[k], s[k]) for the n pixels of a run; mirrored, the source run is read backwards.
template <bool kMirror, class Op>
BRIO_WIDE_LOOP void BlendRun(uint32_t* __restrict d, const uint32_t* __restrict s, size_t n, Op op) {
    for (size_t k = 0; k < n; ++k) d[k] = op(d[k], s[kMirror ? n - 1 - k : k]);
}

// True when every one of the n pixels is opaque.
BRIO_WIDE_LOOP inline bool AllOpaque(const uint32_t* d, size_t n) {
    uint32_t all = 0xFF000000u;
    for (size_t k = 0; k < n; ++k) all &= d[k];
    return all == 0xFF000000u;
}

// Whether an op has a form for opaque destinations.
template <class Op, class = void>
struct HasOpaqueForm : std::false_type {};
template <class Op>
struct HasOpaqueForm<Op, std::void_t<decltype(std::declval<Op>().OverOpaque())>> : std::true_type {};

// BlendRun, taking the op's opaque-destination form when every destination pixel of the run is opaque.
template <bool kMirror, class Op>
void BlendRunChecked(uint32_t* d, const uint32_t* s, size_t n, Op op) {
    if constexpr (HasOpaqueForm<Op>::value) {
        // The ends are looked at first: a destination with alpha of its own rarely passes.
        if (n != 0 && (d[0] & d[n - 1]) >> 24 == 255 && AllOpaque(d, n)) {
            BlendRun<kMirror>(d, s, n, op.OverOpaque());
            return;
        }
    }
    BlendRun<kMirror>(d, s, n, op);
}

// d[k] = op(d[k]) for the n pixels of a fill.
template <class Op>
BRIO_WIDE_LOOP void FillRun(uint32_t* d, size_t n, Op op) {
    for (size_t k = 0; k < n; ++k) d[k] = op(d[k]);
}

// rect held to the image's bounds.
inline Rect ClipToImage(const Rect& rect, const Image& image) {
    return rect.Intersection(Rect(0, 0, image.GetWidth(), image.GetHeight()));
}

}  // namespace Brio::draw
