// Pixel helpers shared by the memory image's software drawing: source resolution and blends.
#pragma once

#include "framework/graphics/memory_image.h"
#include "framework/graphics/memory_image_row_plan.h"
#include "framework/graphics/memory_image_span.h"
#include "framework/raster/raster_types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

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

// Loops and the per-pixel ops they call are built into their callers: a loop that called its op
// would neither vectorise nor spare the call per pixel. Not in an unoptimised build (the sanitizer
// build), where nothing vectorises: there every op built into every loop took minutes to compile.
#if defined(__GNUC__) && defined(__OPTIMIZE__)
#define BRIO_INLINE_LOOP __attribute__((always_inline)) inline
#else
#define BRIO_INLINE_LOOP inline
#endif

// Runs shorter than this join the span around them.
constexpr size_t kLongRun = 16;
// Pixels in the widest vector the blends run on.
constexpr size_t kVector = 8;
// Blits at most this wide draw their rows whole rather than by the source's row plan.
constexpr size_t kNarrowBlit = 32;

inline uint32_t Saturate(uint32_t v) { return v > 255 ? 255 : v; }

// The blends below are written without branches or integer divisions, so loops over them
// vectorise; the tests prove each replacement exact over its whole input range.

// floor(x / 255) for 0 <= x <= 65025 (any product of two channels).
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// ceil(2^24 / n) for n = 1..255 (entry 0 unused): x * it >> 24 is floor(x / n) for x < 2^16, since
// it exceeds x / n by under x / 2^24 < 1/256, less than the 1/n by which x / n lies below the next
// whole number.
struct QuotientMultipliers {
    uint32_t m[256];
    constexpr QuotientMultipliers() : m() {
        for (uint32_t n = 1; n < 256; ++n) m[n] = ((1u << 24) + n - 1) / n;
    }
};
inline constexpr QuotientMultipliers kQuotientMultipliers{};

// floor(a * 255 / n) for 0 <= a <= n <= 255, n >= 1, by multiply and shift.
inline uint32_t ScaledQuotient(uint32_t a, uint32_t n) {
    return uint32_t((uint64_t(a * 255) * kQuotientMultipliers.m[n & 0xFF]) >> 24);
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

// The helpers below work on a word or a vector of words alike (the same arithmetic in every lane).
// Vectors go in and out by reference (see memory_image_span.h).

// SplitBlend into out.
template <class V>
BRIO_INLINE_LOOP void SplitBlendLanes(V& out, const V& d, const V& s, const V& w) {
    const V inv = 256 - w;
    const V rb = ((((d & 0xFF00FFu) * inv) >> 8) + (((s & 0xFF00FFu) * w) >> 8)) & 0xFF00FFu;
    const V g = ((((d & 0xFF00u) * inv) >> 8) + (((s & 0xFF00u) * w) >> 8)) & 0xFF00u;
    out = rb | g;
}

// out = x where mask is all ones, else y; mask is all ones where a equals b.
template <class V>
BRIO_INLINE_LOOP void SelectWhereEqual(V& out, const V& a, uint32_t b, const V& x, const V& y) {
    V mask;
    if constexpr (std::is_same_v<V, uint32_t>) mask = 0u - uint32_t(a == b);
    else mask = V(a == b);
    out = (x & mask) | (y & ~mask);
}

// Composite alpha of drawing weight a (0..255) over destination alpha dA: the new alpha
// dA + (255 - dA) * a / 255 and the source weight w = a * 255 / newA; false when the new alpha is 0
// (the pixel becomes 0), which happens only for a = dA = 0. An opaque destination gives 255 and a.
inline bool CompositeAlpha(uint32_t dA, uint32_t a, uint32_t& newA, uint32_t& w) {
    newA = dA + Div255((255 - dA) * a);
    // newA >= a always holds, so the quotient is in range; newA = 0 only with a = 0.
    w = ScaledQuotient(a, std::max(newA, 1u));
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

// CompositeAlpha for a word or a vector of words alike: the quotient in single precision lane by
// lane (the same correctly rounded quotient as the word's, so the same weights), and for a
// transparent pixel over a transparent destination (new alpha 0) weight 0.
template <class V>
BRIO_INLINE_LOOP void CompositeLanes(const V& dA, const V& a, V& newA, V& w) {
    const V x = (255 - dA) * a;
    newA = dA + ((x + 1 + (x >> 8)) >> 8);
    // newA = 0 only with a = 0: the quotient's divisor is made 1 there.
    if constexpr (std::is_same_v<V, uint32_t>) {
        w = ScaledQuotient(a, newA + uint32_t(newA == 0));
    }
#if defined(BRIO_SPAN_GROUPS)
    else {
        group::ScaledQuotients(w, a, newA);
    }
#endif
}

// The blit paths of the normal draw mode, one source word s onto destination word d, returning the
// new destination word. Transparent sources leave d; every op is a select, never a branch. The ops
// that composite have a form for runs whose destination pixels are all opaque (kOpaqueDest), which
// gives the same words without the quotient.
//
// The opaque-destination forms are written once for a word and for a vector of words (Lanes), so a
// narrow blit can draw a row's pixels four or eight at a time with the very words of the one-by-one form.
template <bool kOpaqueDest = false>
struct OverOp {
    BRIO_INLINE_LOOP uint32_t operator()(uint32_t d, uint32_t s) const {
        Lanes(d, s);
        return d;
    }
    template <class V>
    BRIO_INLINE_LOOP void Lanes(V& d, const V& s) const {
        V blended;
        if constexpr (kOpaqueDest) {
            SplitBlendLanes(blended, d, s, V(s >> 24));
            d = 0xFF000000u | blended;
        } else {
            // A transparent source has weight 0 and keeps the destination's alpha: the blend gives d itself.
            V newA, w;
            CompositeLanes(V(d >> 24), V(s >> 24), newA, w);
            SplitBlendLanes(blended, d, s, w);
            d = (newA << 24) | blended;
        }
    }
    OverOp<true> OverOpaque() const { return {}; }
};

// The over path for opaque sources: any destination alpha gives alpha 255 and weight 255.
struct OverOpaqueOp {
    BRIO_INLINE_LOOP uint32_t operator()(uint32_t d, uint32_t s) const { return 0xFF000000u | SplitBlend(d, s, 255); }
#if defined(BRIO_SPAN_GROUPS)
    BRIO_GROUP_INLINE void Group(group::Words& d, const group::Words& s) const { group::OpaqueBlend(d, s); }
#endif
#if defined(BRIO_WIDE_SPANS)
    BRIO_GROUP_INLINE void Wide(group::Words16& d, const group::Words16& s) const { group::OpaqueBlend(d, s); }
#endif
};

// The opaque-destination path: opaque sources are copied, translucent ones blended by their alpha.
struct OpaqueDestOp {
    BRIO_INLINE_LOOP uint32_t operator()(uint32_t d, uint32_t s) const {
        Lanes(d, s);
        return d;
    }
    template <class V>
    BRIO_INLINE_LOOP void Lanes(V& d, const V& s) const {
        const V sA = s >> 24;
        V blended;
        SplitBlendLanes(blended, d, s, sA);
        blended |= 0xFF000000u;
        SelectWhereEqual(blended, sA, 0, d, blended);
        SelectWhereEqual(d, sA, 255, s, blended);
    }
};

// The grey and colour paths over a run of opaque source pixels whose destination pixels all
// have one alpha: the drawing weight is the colour's alpha for every pixel, so the composite
// alpha and the source weight are worked out once for the run. Same words as the ops below.
struct FixedWeights {
    uint32_t newA, w, inv;
    bool leaves;  // the weight is 0: every pixel stays as it is
    FixedWeights(uint32_t dA, uint32_t kA) {
        const uint32_t t = kA;  // Div255(255 * kA)
        leaves = t == 0;
        CompositeAlpha(dA, t, newA, w);
        inv = 256 - w;
    }
};

struct FixedGreyOp {
    FixedWeights f;
    uint32_t k, wk;  // wk = w * k
    template <class V>
    BRIO_INLINE_LOOP void Lanes(V& d, const V& s) const {
        const V scaled = (((s & 0xFF00FFu) * k) >> 8) & 0xFF00FFu;
        const V red = (((scaled >> 16) & 0xFF) * f.w + ((d >> 16) & 0xFF) * f.inv) >> 8;
        const V blue = (((scaled & 0xFF) * f.w) >> 8) + (((d & 0xFF) * f.inv) >> 8);
        const V green = (((d >> 8) & 0xFF) * f.inv + ((((s >> 8) & 0xFF) * wk) >> 8)) >> 8;
        d = (f.newA << 24) | ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
    }
    BRIO_INLINE_LOOP uint32_t operator()(uint32_t d, uint32_t s) const {
        Lanes(d, s);
        return d;
    }
};

struct FixedColourOp {
    FixedWeights f;
    uint32_t wR, wG, wB;  // the weight times each colour factor
    template <class V>
    BRIO_INLINE_LOOP void Lanes(V& d, const V& s) const {
        const V red = (((s >> 16) & 0xFF) * wR + ((d >> 16) & 0xFF) * (f.inv * 256)) >> 16;
        const V green = (((((s >> 8) & 0xFF) * wG) >> 8) + ((d >> 8) & 0xFF) * f.inv) >> 8;
        const V blue = (((s & 0xFF) * wB) >> 16) + (((d & 0xFF) * f.inv) >> 8);
        d = (f.newA << 24) | ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
    }
    BRIO_INLINE_LOOP uint32_t operator()(uint32_t d, uint32_t s) const {
        Lanes(d, s);
        return d;
    }
};

// The grey and colour paths' opaque-destination forms for sources whose every pixel is white but
// for its alpha (a glyph of a system font's atlas): the colour's products with 255 are taken once,
// and the red and blue destination channels are weighted by one product (the blue one stays below
// 1 << 16, the red one below 1 << 32). The same words as GreyOp<true> and ColourOp<true>.
struct WhiteGreyOp {
    uint32_t scaled;  // ((0xFF00FF * k) >> 8) & 0xFF00FF: white scaled by the grey
    uint32_t k255, kA;
    template <class V>
    BRIO_INLINE_LOOP void Lanes(V& d, const V& s) const {
        const V x = (s >> 24) * kA;
        const V t = (x + 1 + (x >> 8)) >> 8;
        const V inv = 256 - t;
        const V rb = (d & 0xFF00FFu) * inv;
        const V red = ((scaled >> 16) * t + (rb >> 16)) >> 8;
        const V blue = (((scaled & 0xFF) * t) >> 8) + ((rb & 0xFFFF) >> 8);
        const V green = (((d >> 8) & 0xFF) * inv + ((t * k255) >> 8)) >> 8;
        const V drawn = 0xFF000000u | ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
        SelectWhereEqual(d, t, 0, d, drawn);
    }
    BRIO_INLINE_LOOP uint32_t operator()(uint32_t d, uint32_t s) const {
        Lanes(d, s);
        return d;
    }
};

struct WhiteColourOp {
    uint32_t kR255, kG255, kB255, kA;
    template <class V>
    BRIO_INLINE_LOOP void Lanes(V& d, const V& s) const {
        const V x = (s >> 24) * kA;
        const V t = (x + 1 + (x >> 8)) >> 8;
        const V inv = 256 - t;
        const V rb = (d & 0xFF00FFu) * inv;
        const V red = (t * kR255 + ((rb >> 8) & 0xFFFF00u)) >> 16;
        const V green = (((t * kG255) >> 8) + ((d >> 8) & 0xFF) * inv) >> 8;
        const V blue = ((t * kB255) >> 16) + ((rb & 0xFFFF) >> 8);
        const V drawn = 0xFF000000u | ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
        SelectWhereEqual(d, t, 0, d, drawn);
    }
    BRIO_INLINE_LOOP uint32_t operator()(uint32_t d, uint32_t s) const {
        Lanes(d, s);
        return d;
    }
};

// The grey and colour paths' drawing weight t of the source (its alpha times the colour's), the
// new alpha and the source's weight w; over opaque destinations alpha 255 and weight t.
template <bool kOpaqueDest, class V>
BRIO_INLINE_LOOP void TintWeights(const V& d, const V& s, uint32_t kA, V& t, V& newA, V& w) {
    const V x = (s >> 24) * kA;
    t = (x + 1 + (x >> 8)) >> 8;
    if constexpr (kOpaqueDest) {
        newA = V(t - t) | 255u;
        w = t;
    } else {
        CompositeLanes(V(d >> 24), t, newA, w);
    }
}

template <bool kOpaqueDest = false>
struct GreyOp {
    uint32_t k, kA;
    BRIO_INLINE_LOOP uint32_t operator()(uint32_t d, uint32_t s) const {
        Lanes(d, s);
        return d;
    }
    template <class V>
    BRIO_INLINE_LOOP void Lanes(V& d, const V& s) const {
        V t, newA, w;
        TintWeights<kOpaqueDest>(d, s, kA, t, newA, w);
        const V inv = 256 - w;
        const V scaled = (((s & 0xFF00FFu) * k) >> 8) & 0xFF00FFu;
        const V red = (((scaled >> 16) & 0xFF) * w + ((d >> 16) & 0xFF) * inv) >> 8;
        const V blue = (((scaled & 0xFF) * w) >> 8) + (((d & 0xFF) * inv) >> 8);
        const V green = (((d >> 8) & 0xFF) * inv + ((((s >> 8) & 0xFF) * w * k) >> 8)) >> 8;
        const V drawn = (newA << 24) | ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
        SelectWhereEqual(d, t, 0, d, drawn);
    }
    GreyOp<true> OverOpaque() const { return {k, kA}; }
    WhiteGreyOp OverOpaqueFromWhite() const { return {(0xFF00FFu * k) >> 8 & 0xFF00FFu, 255 * k, kA}; }
    FixedGreyOp OverOneAlpha(uint32_t dA) const {
        const FixedWeights f(dA, kA);
        return {f, k, f.w * k};
    }
};

template <bool kOpaqueDest = false>
struct ColourOp {
    uint32_t kR, kG, kB, kA;
    BRIO_INLINE_LOOP uint32_t operator()(uint32_t d, uint32_t s) const {
        Lanes(d, s);
        return d;
    }
    template <class V>
    BRIO_INLINE_LOOP void Lanes(V& d, const V& s) const {
        V t, newA, w;
        TintWeights<kOpaqueDest>(d, s, kA, t, newA, w);
        const V inv = 256 - w;
        const V red = (((s >> 16) & 0xFF) * w * kR + ((d >> 16) & 0xFF) * inv * 256) >> 16;
        const V green = (((((s >> 8) & 0xFF) * w * kG) >> 8) + ((d >> 8) & 0xFF) * inv) >> 8;
        const V blue = (((s & 0xFF) * w * kB) >> 16) + (((d & 0xFF) * inv) >> 8);
        const V drawn = (newA << 24) | ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
        SelectWhereEqual(d, t, 0, d, drawn);
    }
    ColourOp<true> OverOpaque() const { return {kR, kG, kB, kA}; }
    WhiteColourOp OverOpaqueFromWhite() const { return {255 * kR, 255 * kG, 255 * kB, kA}; }
    FixedColourOp OverOneAlpha(uint32_t dA) const {
        const FixedWeights f(dA, kA);
        return {f, f.w * kR, f.w * kG, f.w * kB};
    }
};

// Additive: each channel saturates; the destination keeps its alpha.
template <bool kWhite, bool kAlpha>
struct AddOp {
    uint32_t cR = 255, cG = 255, cB = 255;
    BRIO_INLINE_LOOP uint32_t operator()(uint32_t d, uint32_t s) const {
        const uint32_t sA = s >> 24;
        const uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
        uint32_t r, g, b;
        if constexpr (kWhite && !kAlpha) {
            r = sr, g = sg, b = sb;
        } else if constexpr (kWhite) {
            r = (sr * sA) >> 8, g = (sg * sA) >> 8, b = (sb * sA) >> 8;
        } else if constexpr (!kAlpha) {
            r = (sr * cR) >> 8, g = (sg * cG) >> 8, b = (sb * cB) >> 8;
        } else {
            r = (sr * cR * sA) >> 16, g = (sg * cG * sA) >> 16, b = (((sb * cB) >> 8) * sA) >> 8;
        }
        return (d & 0xFF000000u) | (draw::Saturate(((d >> 16) & 0xFF) + r) << 16) |
               (draw::Saturate(((d >> 8) & 0xFF) + g) << 8) | draw::Saturate((d & 0xFF) + b);
    }
};

// Loops over whole rows are built twice on x86-64 with GCC, for the baseline (SSE2) and for AVX2,
// and the wider one is chosen at load time where the processor has it. (A third build for the
// AVX-512 level measured slower on the compiler's own loops, the additive blits a sixth; the
// planned rows have a form of their own for it below.)
// Not under ThreadSanitizer: its instrumented load-time choosers run before its runtime starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define BRIO_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define BRIO_WIDE_LOOP
#endif

// The loops below come in two forms: one built into the wide loop that calls it (the row walk
// of the blits, so a row's short spans cost no call and no choice of processor path each), and
// one chosen at load time for callers with a single run.

// d[k] = op(d[k], s[k]) for the n pixels of a run; mirrored, the source run is read backwards.
// Destination pixels are 32-bit words, or the 16-bit words of a display surface (the op's result
// is cut to them).
template <bool kMirror, class Op, class D>
BRIO_INLINE_LOOP void BlendRunInline(D* __restrict d, const uint32_t* __restrict s, size_t n, Op op) {
#if defined(BRIO_SPAN_GROUPS)
    if constexpr (sizeof(D) == 4 && HasGroupForm<Op>::value) {
        BlendSpan<kMirror>(d, s, n, op);
        return;
    }
    // An op written for words and vectors alike draws short runs (a sprite's translucent rim) in
    // groups too, where the compiler's loop would take them a pixel at a time.
    if constexpr (sizeof(D) == 4 && HasLanesForm<Op>::value) {
        ShortRows<kMirror>(d, 0, s, 0, 1, n, op);
        return;
    }
#endif
    for (size_t k = 0; k < n; ++k) d[k] = D(op(uint32_t(d[k]), s[kMirror ? n - 1 - k : k]));
}
template <bool kMirror, class Op, class D>
BRIO_WIDE_LOOP void BlendRun(D* __restrict d, const uint32_t* __restrict s, size_t n, Op op) {
    BlendRunInline<kMirror>(d, s, n, op);
}

// True when every one of the n pixels is opaque.
BRIO_INLINE_LOOP bool AllOpaqueInline(const uint32_t* d, size_t n) {
    uint32_t all = 0xFF000000u;
    for (size_t k = 0; k < n; ++k) all &= d[k];
    return all == 0xFF000000u;
}
BRIO_WIDE_LOOP inline bool AllOpaque(const uint32_t* d, size_t n) { return AllOpaqueInline(d, n); }

// Whether an op has a form for opaque destinations.
template <class Op, class = void>
struct HasOpaqueForm : std::false_type {};
template <class Op>
struct HasOpaqueForm<Op, std::void_t<decltype(std::declval<Op>().OverOpaque())>> : std::true_type {};

// Whether an op has a form for opaque sources over destination pixels of one alpha.
template <class Op, class = void>
struct HasOneAlphaForm : std::false_type {};
template <class Op>
struct HasOneAlphaForm<Op, std::void_t<decltype(std::declval<Op>().OverOneAlpha(0u))>> : std::true_type {};

// True when every one of the n pixels has alpha a.
BRIO_INLINE_LOOP bool AllAlphaInline(const uint32_t* d, size_t n, uint32_t a) {
    uint32_t differ = 0;
    for (size_t k = 0; k < n; ++k) differ |= (d[k] >> 24) ^ a;
    return differ == 0;
}

// BlendRunChecked for a run of opaque source pixels: where the op has a form for destination
// pixels of one alpha and they all have it, that form draws the run (nothing changes when the
// colour's alpha is 0).
template <bool kMirror, class Op, class D>
BRIO_INLINE_LOOP void OpaqueRunChecked(D* d, const uint32_t* s, size_t n, Op op);

// BlendRun, taking the op's opaque-destination form when every destination pixel of the run is opaque.
template <bool kMirror, class Op, class D>
BRIO_INLINE_LOOP void BlendRunCheckedInline(D* d, const uint32_t* s, size_t n, Op op) {
    if constexpr (HasOpaqueForm<Op>::value && sizeof(D) == 4) {
        // The ends are looked at first: a destination with alpha of its own rarely passes.
        if (n != 0 && (d[0] & d[n - 1]) >> 24 == 255 && AllOpaqueInline(d, n)) {
            BlendRunInline<kMirror>(d, s, n, op.OverOpaque());
            return;
        }
    }
    BlendRunInline<kMirror>(d, s, n, op);
}
template <bool kMirror, class Op, class D>
BRIO_WIDE_LOOP void BlendRunChecked(D* d, const uint32_t* s, size_t n, Op op) {
    BlendRunCheckedInline<kMirror>(d, s, n, op);
}

template <bool kMirror, class Op, class D>
BRIO_INLINE_LOOP void OpaqueRunChecked(D* d, const uint32_t* s, size_t n, Op op) {
    if constexpr (HasOneAlphaForm<Op>::value && sizeof(D) == 4) {
        const uint32_t a = d[0] >> 24;
        if (n != 0 && d[n - 1] >> 24 == a && AllAlphaInline(d, n, a)) {
            const auto fixed = op.OverOneAlpha(a);
            if (!fixed.f.leaves) BlendRunInline<kMirror>(d, s, n, fixed);
            return;
        }
    }
    BlendRunCheckedInline<kMirror>(d, s, n, op);
}

// d[k] = op(d[k]) for the n pixels of a fill.
template <class Op, class D>
BRIO_WIDE_LOOP void FillRun(D* d, size_t n, Op op) {
    for (size_t k = 0; k < n; ++k) d[k] = D(op(uint32_t(d[k])));
}

// Where one blit reads and writes: columns x rows pixels. The source is walked left to right; the
// destination too, or right to left when mirrored. D is the destination's pixel word.
template <class D>
struct BlitGeometry {
    int32_t rows;
    int32_t columns;
    size_t srcStart;  // first source pixel of the first row
    size_t srcPitch;  // source pixels per row
    D* dstStart;      // leftmost destination pixel of the first row
    size_t dstPitch;  // destination words per row
};

// What a long run of one class is: drawn with the span around it, left alone, or drawn by the
// plan's opaque op.
enum RunKind : int { kRunBlend = 0, kRunSkip = 1, kRunOpaque = 2 };

// Runs by alpha: transparent pixels are left alone when the op leaves them, opaque ones have their op.
struct AlphaRuns {
    bool skipTransparent;
    int operator()(uint32_t s) const {
        const uint32_t alpha = s >> 24;
        return alpha == 255 ? kRunOpaque : (alpha == 0 && skipTransparent) ? kRunSkip : kRunBlend;
    }
};

// Runs by colour: black adds nothing (additive) and is left alone (multiply).
struct BlackRuns {
    int operator()(uint32_t s) const { return (s & 0x00FFFFFFu) == 0 ? kRunSkip : kRunBlend; }
};

// How a path treats the runs of equal class: long skipped runs are left alone, long opaque ones
// copied or drawn by their own op, and everything between them is drawn by Op in one span: Op gives
// every class its right result, and short runs cost more to tell apart than to draw.
template <class Op, class OpaqueOp, class Classify = AlphaRuns>
struct RunPlan {
    Op op;
    OpaqueOp opaque;
    Classify classify;
    bool copyOpaque;  // opaque runs are copied word for word (32-bit destinations only)
};

// Draws the rows of g from source (or, when source is null, from table[indices[..]] of a palletized
// source, looked up a row at a time into scratch), walking the runs table of the source's pixels.
// Mirrored, source pixels [i, i + n) of a row land on destination pixels [columns - i - n, columns - i).
template <bool kMirror, class D>
BRIO_INLINE_LOOP D* RowOut(D* d, size_t columns, size_t i, size_t n) {
    return kMirror ? d + (columns - i - n) : d + i;
}

// The next destination row is asked for now, so a narrow blit (a sprite) does not wait for each
// row's memory when it reaches it.
template <class D>
BRIO_GROUP_INLINE void PrefetchNextRow(const BlitGeometry<D>& g, const D* d, int32_t r, size_t columns) {
#if defined(__GNUC__)
    if (r + 1 < g.rows) {
        const char* next = reinterpret_cast<const char*>(d + g.dstPitch);
        for (size_t k = 0; k < columns * sizeof(D); k += 64) __builtin_prefetch(next + k, 1);
    }
#endif
}

// The words of a source row starting at `at`: the pixel array's own row, or a palette's row looked
// up once into the scratch row, so every run reads plain words.
BRIO_INLINE_LOOP const uint32_t* SourceRow(const uint32_t* source, size_t at, size_t columns,
                                           std::vector<uint32_t>& scratch, const uint32_t* table,
                                           const uint8_t* indices) {
    if (source) return source + at;
    for (size_t i = 0; i < columns; ++i) scratch[i] = table[indices[at + i]];
    return scratch.data();
}

template <bool kMirror, class D, class Op, class OpaqueOp, class Classify>
BRIO_WIDE_LOOP void BlendRows(const BlitGeometry<D>& g, const uint32_t* source, const uint8_t* runs,
                              const RunPlan<Op, OpaqueOp, Classify>& plan, std::vector<uint32_t>& scratch,
                              const uint32_t* table, const uint8_t* indices) {
    const size_t columns = size_t(g.columns);
    for (int32_t r = 0; r < g.rows; ++r) {
        const size_t at = g.srcStart + size_t(r) * g.srcPitch;
        D* d = g.dstStart + size_t(r) * g.dstPitch;
        PrefetchNextRow(g, d, r, columns);
        const uint8_t* run = runs + at;
        const uint32_t* s = SourceRow(source, at, columns, scratch, table, indices);
        size_t span = 0;  // first source pixel of the span not yet drawn
        size_t i = 0;
        while (i < columns) {
            size_t n = std::min<size_t>(std::max<uint8_t>(run[i], 1), columns - i);
            const int kind = plan.classify(s[i]);
            // The span takes a few pixels of the long run, so its length is whole vectors.
            const size_t pad = i > span ? (kVector - (i - span) % kVector) % kVector : 0;
            // A skipped run of any length is left alone where that splits no span: with nothing
            // pending before it, or at the end of the row.
            const bool alone = kind == kRunSkip && (i == span || (i + n == columns && n > pad));
            if ((n >= kLongRun && kind != kRunBlend) || alone) {
                i += pad, n -= pad;
                if (i > span)
                    BlendRunCheckedInline<kMirror>(RowOut<kMirror>(d, columns, span, i - span), s + span, i - span,
                                                   plan.op);
                D* o = RowOut<kMirror>(d, columns, i, n);
                if (kind == kRunOpaque) {
                    if constexpr (sizeof(D) == 4) {
                        if (plan.copyOpaque && !kMirror) {
                            std::memcpy(o, s + i, n * sizeof(uint32_t));
                        } else if (plan.copyOpaque) {
                            std::reverse_copy(s + i, s + i + n, o);
                        } else {
                            OpaqueRunChecked<kMirror>(o, s + i, n, plan.opaque);
                        }
                    } else {
                        BlendRunCheckedInline<kMirror>(o, s + i, n, plan.opaque);
                    }
                }
                span = i + n;
            }
            i += n;
        }
        if (columns > span)
            BlendRunCheckedInline<kMirror>(RowOut<kMirror>(d, columns, span, columns - span), s + span, columns - span,
                                           plan.op);
    }
}

// The rows of g blended whole by op, which gives every pixel its right word.
template <bool kMirror, class D, class Op>
BRIO_INLINE_LOOP void BlendWholeRowsWith(const BlitGeometry<D>& g, const uint32_t* source, Op op,
                                         std::vector<uint32_t>& scratch, const uint32_t* table,
                                         const uint8_t* indices) {
    const size_t columns = size_t(g.columns);
    for (int32_t r = 0; r < g.rows; ++r) {
        const size_t at = g.srcStart + size_t(r) * g.srcPitch;
        D* d = g.dstStart + size_t(r) * g.dstPitch;
        const uint32_t* s = SourceRow(source, at, columns, scratch, table, indices);
#if defined(BRIO_SPAN_GROUPS)
        if constexpr (sizeof(D) == 4 && HasLanesForm<Op>::value) {
            // A pixel array's rows all at once; a palette's row by row through the scratch row.
            if (source) {
                ShortRows<kMirror>(d, g.dstPitch, s, g.srcPitch, size_t(g.rows), columns, op);
                return;
            }
            ShortRows<kMirror>(d, 0, s, 0, 1, columns, op);
            continue;
        }
#endif
        BlendRunInline<kMirror>(d, s, columns, op);
    }
}

// The AND of the words of rows rows of n pixels, row r at p + r * pitch (a narrow blit's area):
// four lanes at a time where a row has four pixels, the last four overlapping, and one reduction at
// the end, so a row costs no reduction of its own.
BRIO_INLINE_LOOP uint32_t AndRows(const uint32_t* p, size_t pitch, size_t rows, size_t n) {
#if defined(BRIO_SPAN_GROUPS)
    constexpr size_t kFour = group::kPixels / 2;
    if (n >= kFour) {
        group::Words4 all = {~0u, ~0u, ~0u, ~0u}, first, last;
        if (n <= 2 * kFour) {
            for (size_t r = 0; r < rows; ++r, p += pitch) {
                group::Load(first, p);
                group::Load(last, p + n - kFour);
                all &= first & last;
            }
        } else {
            for (size_t r = 0; r < rows; ++r, p += pitch) {
                for (size_t k = 0; k + kFour < n; k += kFour) {
                    group::Load(first, p + k);
                    all &= first;
                }
                group::Load(last, p + n - kFour);
                all &= last;
            }
        }
        return all[0] & all[1] & all[2] & all[3];
    }
#endif
    uint32_t all = ~0u;
    for (size_t r = 0; r < rows; ++r, p += pitch)
        for (size_t k = 0; k < n; ++k) all &= p[k];
    return all;
}

// Whether op has an opaque-destination form for sources white but for their alpha.
template <class Op, class = void>
struct HasWhiteSourceForm : std::false_type {};
template <class Op>
struct HasWhiteSourceForm<Op, std::void_t<decltype(std::declval<Op>().OverOpaqueFromWhite())>> : std::true_type {};

// BlendPlannedRows for a narrow blit (a glyph, a small icon): the rows are blended whole by the plan's
// op, since finding the pieces of the source's row plan costs more than the few pixels they spare.
// Text is drawn over opaque pictures as a rule, so the opaque-destination form is chosen once for
// the whole area, and the form for white sources where the glyph is white but for its alpha.
template <bool kMirror, class D, class Op, class OpaqueOp, class Classify>
BRIO_WIDE_LOOP void BlendWholeRows(const BlitGeometry<D>& g, const uint32_t* source,
                                   const RunPlan<Op, OpaqueOp, Classify>& plan, std::vector<uint32_t>& scratch,
                                   const uint32_t* table, const uint8_t* indices) {
    if constexpr (HasOpaqueForm<Op>::value && sizeof(D) == 4) {
        // Whether every destination pixel is opaque, and then every source pixel white (looked at
        // only where the op has a form for it).
        constexpr bool kLookAtSource = HasWhiteSourceForm<Op>::value;
        const size_t rows = size_t(g.rows), columns = size_t(g.columns);
        if ((AndRows(g.dstStart, g.dstPitch, rows, columns) & 0xFF000000u) == 0xFF000000u) {
            if constexpr (kLookAtSource) {
                if (source && (AndRows(source + g.srcStart, g.srcPitch, rows, columns) & 0x00FFFFFFu) == 0x00FFFFFFu) {
                    BlendWholeRowsWith<kMirror>(g, source, plan.op.OverOpaqueFromWhite(), scratch, table, indices);
                    return;
                }
            }
            BlendWholeRowsWith<kMirror>(g, source, plan.op.OverOpaque(), scratch, table, indices);
            return;
        }
    }
    BlendWholeRowsWith<kMirror>(g, source, plan.op, scratch, table, indices);
}

#if defined(BRIO_WIDE_SPANS)
// Whether blits take the AVX-512 forms below: where the processor has them, unless turned off (the
// tests turn them off to check the other forms on the same machine).
inline bool ProcessorHasWideSpans() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq");
}
inline std::atomic<bool> gWideSpans{ProcessorHasWideSpans()};
inline void SetWideSpans(bool on) { gWideSpans.store(on && ProcessorHasWideSpans(), std::memory_order_relaxed); }
// SetWideSpans for its lifetime.
class WideSpansFor {
public:
    explicit WideSpansFor(bool on) : mBefore(gWideSpans.load(std::memory_order_relaxed)) { SetWideSpans(on); }
    ~WideSpansFor() { gWideSpans.store(mBefore, std::memory_order_relaxed); }
    WideSpansFor(const WideSpansFor&) = delete;
    WideSpansFor& operator=(const WideSpansFor&) = delete;

private:
    bool mBefore;
};

// Whether an op has a sixteen-pixel form Wide(d, s) of its own.
template <class Op, class = void>
struct HasWideForm : std::false_type {};
template <class Op>
struct HasWideForm<Op, std::void_t<decltype(std::declval<Op>().Wide(
                           std::declval<group::Words16&>(), std::declval<const group::Words16&>()))>> : std::true_type {
};
template <class Op>
constexpr bool kDrawsWide = HasWideForm<Op>::value || HasLanesForm<Op>::value;

template <class Op>
BRIO_GROUP_INLINE void WideLanes(const Op& op, group::Words16& d, const group::Words16& s) {
    if constexpr (HasWideForm<Op>::value) op.Wide(d, s);
    else op.Lanes(d, s);
}

// d[k] = op(d[k], s[k]) for the n pixels of a run, sixteen at a time. A run whose length is not a
// whole number of groups ends with a group over its last sixteen pixels, worked out before the loop
// writes any of them (as BlendSpan), and only then; runs under sixteen pixels take the eight-pixel forms. Masked
// loads and stores measured slower here than the overlapping group.
template <class Op>
BRIO_AVX512 BRIO_GROUP_INLINE void WideRun(uint32_t* __restrict d, const uint32_t* __restrict s, size_t n, Op op) {
    using namespace group;
    if (n < kWidePixels) {
        BlendRunInline<false>(d, s, n, op);
        return;
    }
    const size_t last = n - kWidePixels;
    const bool overlaps = n % kWidePixels != 0;
    Words16 lastWords = {}, sv;
    if (overlaps) {
        std::memcpy(&lastWords, d + last, sizeof lastWords);
        std::memcpy(&sv, s + last, sizeof sv);
        WideLanes(op, lastWords, sv);
    }
    for (size_t k = 0; k + kWidePixels <= n; k += kWidePixels) {
        Words16 dv;
        std::memcpy(&dv, d + k, sizeof dv);
        std::memcpy(&sv, s + k, sizeof sv);
        WideLanes(op, dv, sv);
        std::memcpy(d + k, &dv, sizeof dv);
    }
    if (overlaps) std::memcpy(d + last, &lastWords, sizeof lastWords);
}

// reduce(v) over the n words at p, n >= 1, sixteen at a time with the last group overlapping (the
// reductions below take a word twice without harm); runs under sixteen words as two overlapping
// groups of eight, under eight one at a time.
template <class Reduce>
BRIO_AVX512 BRIO_GROUP_INLINE void ReduceWords(const uint32_t* p, size_t n, Reduce reduce) {
    using namespace group;
    Words16 v;
    if (n >= kWidePixels) {
        for (size_t k = 0; k + kWidePixels <= n; k += kWidePixels) {
            std::memcpy(&v, p + k, sizeof v);
            reduce(v);
        }
        std::memcpy(&v, p + n - kWidePixels, sizeof v);
    } else if (n >= kPixels) {
        Words lo, hi;
        Load(lo, p);
        Load(hi, p + n - kPixels);
        v = __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    } else {
        for (size_t k = 0; k < kWidePixels; ++k) v[k] = p[k < n ? k : n - 1];
    }
    reduce(v);
}

// Whether every one of the n (>= 1) words at p is opaque, or has alpha a.
BRIO_AVX512 BRIO_GROUP_INLINE bool AllOpaqueWide(const uint32_t* p, size_t n) {
    group::Words16 all = ~group::Words16{};
    ReduceWords(p, n, [&all](const group::Words16& v) { all &= v; });
    return _mm512_test_epi32_mask(__m512i(~all), _mm512_set1_epi32(int32_t(0xFF000000u))) == 0;
}
BRIO_AVX512 BRIO_GROUP_INLINE bool AllAlphaWide(const uint32_t* p, size_t n, uint32_t a) {
    const group::Words16 want = group::Words16{} | (a << 24);
    group::Words16 differ = {};
    ReduceWords(p, n, [&](const group::Words16& v) { differ |= v ^ want; });
    return _mm512_test_epi32_mask(__m512i(differ), _mm512_set1_epi32(int32_t(0xFF000000u))) == 0;
}

// WideRun, taking the op's opaque-destination form when every destination pixel is opaque (as
// BlendRunCheckedInline); n >= 1.
template <class Op>
BRIO_AVX512 BRIO_GROUP_INLINE void WideRunChecked(uint32_t* d, const uint32_t* s, size_t n, Op op) {
    if constexpr (HasOpaqueForm<Op>::value) {
        if ((d[0] & d[n - 1]) >> 24 == 255 && AllOpaqueWide(d, n)) {
            WideRun(d, s, n, op.OverOpaque());
            return;
        }
    }
    WideRun(d, s, n, op);
}

// WideRunChecked for a run of opaque source pixels, as OpaqueRunChecked; n >= 1.
template <class Op>
BRIO_AVX512 BRIO_GROUP_INLINE void WideOpaqueRunChecked(uint32_t* d, const uint32_t* s, size_t n, Op op) {
    if constexpr (HasOneAlphaForm<Op>::value) {
        const uint32_t a = d[0] >> 24;
        if (d[n - 1] >> 24 == a && AllAlphaWide(d, n, a)) {
            const auto fixed = op.OverOneAlpha(a);
            if (!fixed.f.leaves) WideRun(d, s, n, fixed);
            return;
        }
    }
    WideRunChecked(d, s, n, op);
}

// Whether a plan's opaque pieces may be drawn a group at a time without looking at their destination:
// copied, or drawn by an op with no forms chosen by the destination (the over path's).
template <class OpaqueOp>
constexpr bool kOpaqueNeedsNoCheck = !HasOpaqueForm<OpaqueOp>::value && !HasOneAlphaForm<OpaqueOp>::value;

// Sixteen pixels of a run that joins touching pieces: a group whose sources are all opaque is copied or
// drawn by the opaque op, any other by op (in its opaque-destination form where the group's
// destination is opaque). Each gives every pixel the word its own piece would.
template <class Op, class OpaqueOp>
BRIO_AVX512 BRIO_GROUP_INLINE void WideJoinedGroup(group::Words16& d, const group::Words16& s, Op op, OpaqueOp opaque,
                                                   bool copyOpaque) {
    const __m512i alpha = _mm512_set1_epi32(int32_t(0xFF000000u));
    if (_mm512_testn_epi32_mask(__m512i(~s), alpha) == 0xFFFF) {
        if (copyOpaque) d = s;
        else WideLanes(opaque, d, s);
        return;
    }
    if constexpr (HasOpaqueForm<Op>::value) {
        if (_mm512_testn_epi32_mask(__m512i(~d), alpha) == 0xFFFF) {
            WideLanes(op.OverOpaque(), d, s);
            return;
        }
    }
    WideLanes(op, d, s);
}

// A run of n >= 16 pixels, sixteen at a time through draw(d, s). A run that is not a whole number of
// groups works out its last sixteen pixels first, from the destination before any group changed it,
// and stores them last, so the pixels both cover are drawn once.
template <class DrawGroup>
BRIO_AVX512 BRIO_GROUP_INLINE void WideGroupedRun(uint32_t* __restrict d, const uint32_t* __restrict s, size_t n,
                                                  DrawGroup draw) {
    using namespace group;
    const size_t last = n - kWidePixels;
    const bool overlaps = n % kWidePixels != 0;
    Words16 lastWords = {}, sv;
    if (overlaps) {
        std::memcpy(&lastWords, d + last, sizeof lastWords);
        std::memcpy(&sv, s + last, sizeof sv);
        draw(lastWords, sv);
    }
    for (size_t k = 0; k + kWidePixels <= n; k += kWidePixels) {
        Words16 dv;
        std::memcpy(&dv, d + k, sizeof dv);
        std::memcpy(&sv, s + k, sizeof sv);
        draw(dv, sv);
        std::memcpy(d + k, &dv, sizeof dv);
    }
    if (overlaps) std::memcpy(d + last, &lastWords, sizeof lastWords);
}

// WideRun over a run of n >= 16 pixels made of touching pieces, group by group as WideJoinedGroup.
template <class Op, class OpaqueOp>
BRIO_AVX512 BRIO_GROUP_INLINE void WideJoinedRun(uint32_t* __restrict d, const uint32_t* __restrict s, size_t n, Op op,
                                                 OpaqueOp opaque, bool copyOpaque) {
    WideGroupedRun(
        d, s, n, [&](group::Words16 & dv, const group::Words16& sv) BRIO_AVX512 __attribute__((always_inline)) {
            WideJoinedGroup(dv, sv, op, opaque, copyOpaque);
        });
}

// Whether a plan draws its opaque pieces by its blend op, which has a form for opaque sources over
// destination pixels of one alpha (the tinted paths).
template <class Op, class OpaqueOp>
constexpr bool kOpaqueByOneAlpha = std::is_same_v<Op, OpaqueOp>&& HasOneAlphaForm<Op>::value;

// Sixteen pixels of a tinted run that joins touching pieces: a group of opaque sources over destination
// pixels of one alpha by the op's form for that alpha (kept in fixed while the alpha stays), any other
// group by op (in its opaque-destination form where the group's destination is opaque). Each gives
// every pixel the word its own piece would.
template <class Op, class Fixed>
BRIO_AVX512 BRIO_GROUP_INLINE void WideTintedGroup(group::Words16& d, const group::Words16& s, const Op& op,
                                                   uint32_t& alpha, Fixed& fixed) {
    const __m512i mask = _mm512_set1_epi32(int32_t(0xFF000000u));
    if (_mm512_testn_epi32_mask(__m512i(~s), mask) == 0xFFFF) {
        const uint32_t a = d[0] >> 24;
        if (_mm512_test_epi32_mask(__m512i(d ^ (a << 24)), mask) == 0) {
            if (a != alpha) {
                alpha = a;
                fixed = op.OverOneAlpha(a);
            }
            if (!fixed.f.leaves) WideLanes(fixed, d, s);
            return;
        }
    }
    if (_mm512_testn_epi32_mask(__m512i(~d), mask) == 0xFFFF) {
        WideLanes(op.OverOpaque(), d, s);
        return;
    }
    WideLanes(op, d, s);
}

// WideRun over a tinted run of n >= 16 pixels made of touching pieces, group by group as WideTintedGroup.
template <class Op>
BRIO_AVX512 BRIO_GROUP_INLINE void WideTintedRun(uint32_t* __restrict d, const uint32_t* __restrict s, size_t n,
                                                 const Op& op) {
    uint32_t alpha = 255;
    auto fixed = op.OverOneAlpha(alpha);
    WideGroupedRun(
        d, s, n, [&](group::Words16 & dv, const group::Words16& sv) BRIO_AVX512 __attribute__((always_inline)) {
            WideTintedGroup(dv, sv, op, alpha, fixed);
        });
}

// Blended blits (over a destination with alpha, or tinted) at most this wide draw their rows whole,
// sixteen pixels a group: a sprite's rows are a few groups, and following its pieces and choosing a form
// for each group by its sources (which change from row to row) costs more in mispredicted branches than
// the op costs on the transparent and opaque pixels it then draws too.
constexpr size_t kWholeBlendedRows = 64;

// Whether every pixel of rows rows of n >= 1 pixels, row r at p + r * pitch, is opaque; a translucent
// destination is told by its first row as a rule.
BRIO_AVX512 BRIO_GROUP_INLINE bool AllOpaqueRowsWide(const uint32_t* p, size_t pitch, size_t rows, size_t n) {
    for (size_t r = 0; r < rows; ++r, p += pitch)
        if (!AllOpaqueWide(p, n)) return false;
    return true;
}

// The rows of g, each drawn whole by op (which gives every pixel its right word) through WideRun.
template <class Op>
BRIO_AVX512 BRIO_GROUP_INLINE void WideWholeRowsWith(const BlitGeometry<uint32_t>& g, const uint32_t* source, Op op,
                                                     std::vector<uint32_t>& scratch, const uint32_t* table,
                                                     const uint8_t* indices) {
    const size_t columns = size_t(g.columns);
    for (int32_t r = 0; r < g.rows; ++r) {
        const size_t at = g.srcStart + size_t(r) * g.srcPitch;
        uint32_t* d = g.dstStart + size_t(r) * g.dstPitch;
        PrefetchNextRow(g, d, r, columns);
        const uint32_t* s = SourceRow(source, at, columns, scratch, table, indices);
        WideRun(d, s, columns, op);
    }
}

// The rows of a blended blit of kNarrowBlit to kWholeBlendedRows columns, drawn whole by the op's
// opaque-destination form where every destination pixel of the area is opaque, else by the op.
template <class Op>
BRIO_AVX512 BRIO_GROUP_INLINE void WideWholeBlendedRows(const BlitGeometry<uint32_t>& g, const uint32_t* source,
                                                        const Op& op, std::vector<uint32_t>& scratch,
                                                        const uint32_t* table, const uint8_t* indices) {
    if (AllOpaqueRowsWide(g.dstStart, g.dstPitch, size_t(g.rows), size_t(g.columns)))
        WideWholeRowsWith(g, source, op.OverOpaque(), scratch, table, indices);
    else WideWholeRowsWith(g, source, op, scratch, table, indices);
}

// BlendPlannedRows, not mirrored, onto 32-bit pixels, for the AVX-512 processors.
template <class Op, class OpaqueOp, class Classify>
BRIO_AVX512 void BlendPlannedRowsWide(const BlitGeometry<uint32_t>& g, const uint32_t* source, const RowPlan& rows,
                                      const RunPlan<Op, OpaqueOp, Classify>& plan, std::vector<uint32_t>& scratch,
                                      const uint32_t* table, const uint8_t* indices) {
    const size_t columns = size_t(g.columns);
    // The op gives opaque sources the words of the plan's opaque op, and leaves transparent ones.
    if constexpr (HasOpaqueForm<Op>::value) {
        if (!plan.copyOpaque && columns >= group::kWidePixels && columns <= kWholeBlendedRows) {
            WideWholeBlendedRows(g, source, plan.op, scratch, table, indices);
            return;
        }
    }
    const size_t firstRow = g.srcStart / g.srcPitch, first = g.srcStart % g.srcPitch, last = first + columns;
    for (int32_t r = 0; r < g.rows; ++r) {
        const size_t at = g.srcStart + size_t(r) * g.srcPitch;
        uint32_t* d = g.dstStart + size_t(r) * g.dstPitch;
        PrefetchNextRow(g, d, r, columns);
        const uint32_t* s = SourceRow(source, at, columns, scratch, table, indices);
        const RowPlan::Piece* piece = rows.RowBegin(firstRow + size_t(r));
        const RowPlan::Piece* end = rows.RowEnd(firstRow + size_t(r));
        if (first != 0)
            piece = std::partition_point(piece, end, [first](const RowPlan::Piece& p) { return p.end <= first; });
        for (; piece != end && piece->start < last; ++piece) {
            const size_t i = std::max<size_t>(piece->start, first) - first;
            if constexpr (kOpaqueNeedsNoCheck<OpaqueOp> || kOpaqueByOneAlpha<Op, OpaqueOp>) {
                // Touching pieces (a sprite's rim, middle and rim) are one run.
                const RowPlan::Piece* joined = piece;
                while (joined + 1 != end && joined[1].start == joined->end && joined->end < last) ++joined;
                if (joined != piece) {
                    const size_t n = std::min<size_t>(joined->end, last) - first - i;
                    if (n >= group::kWidePixels) {
                        if constexpr (kOpaqueNeedsNoCheck<OpaqueOp>)
                            WideJoinedRun(d + i, s + i, n, plan.op, plan.opaque, plan.copyOpaque);
                        else WideTintedRun(d + i, s + i, n, plan.op);
                        piece = joined;
                        continue;
                    }
                }
            }
            const size_t n = std::min<size_t>(piece->end, last) - first - i;
            if (piece->kind == RowPlan::kBlend) WideRunChecked(d + i, s + i, n, plan.op);
            else if (plan.copyOpaque) std::memcpy(d + i, s + i, n * sizeof(uint32_t));
            else WideOpaqueRunChecked(d + i, s + i, n, plan.opaque);
        }
    }
}
#endif

// BlendRows for a plan that leaves transparent pixels alone, walking the source's row plan instead of
// its runs table: the same words, since every piece is drawn by an op that gives each of its pixels
// their right result.
template <bool kMirror, class D, class Op, class OpaqueOp, class Classify>
BRIO_WIDE_LOOP void BlendPlannedRows(const BlitGeometry<D>& g, const uint32_t* source, const RowPlan& rows,
                                     const RunPlan<Op, OpaqueOp, Classify>& plan, std::vector<uint32_t>& scratch,
                                     const uint32_t* table, const uint8_t* indices) {
#if defined(BRIO_WIDE_SPANS)
    if constexpr (!kMirror && sizeof(D) == 4 && kDrawsWide<Op> && kDrawsWide<OpaqueOp>) {
        if (gWideSpans.load(std::memory_order_relaxed)) {
            BlendPlannedRowsWide(g, source, rows, plan, scratch, table, indices);
            return;
        }
    }
#endif
    const size_t columns = size_t(g.columns);
    const size_t firstRow = g.srcStart / g.srcPitch, first = g.srcStart % g.srcPitch, last = first + columns;
    for (int32_t r = 0; r < g.rows; ++r) {
        const size_t at = g.srcStart + size_t(r) * g.srcPitch;
        D* d = g.dstStart + size_t(r) * g.dstPitch;
        PrefetchNextRow(g, d, r, columns);
        const uint32_t* s = SourceRow(source, at, columns, scratch, table, indices);
        const RowPlan::Piece* piece = rows.RowBegin(firstRow + size_t(r));
        const RowPlan::Piece* end = rows.RowEnd(firstRow + size_t(r));
        // A blit of part of the row draws the pieces it reaches, cut to its columns. Pieces are in
        // order and apart, so the first is found by halving: a glyph in a wide atlas row is a few
        // pieces among thousands.
        if (first != 0)
            piece = std::partition_point(piece, end, [first](const RowPlan::Piece& p) { return p.end <= first; });
        for (; piece != end && piece->start < last; ++piece) {
            const size_t i = std::max<size_t>(piece->start, first) - first;
            const size_t n = std::min<size_t>(piece->end, last) - first - i;
            D* o = RowOut<kMirror>(d, columns, i, n);
            if (piece->kind == RowPlan::kBlend) {
                BlendRunCheckedInline<kMirror>(o, s + i, n, plan.op);
            } else if constexpr (sizeof(D) == 4) {
                if (plan.copyOpaque && !kMirror) std::memcpy(o, s + i, n * sizeof(uint32_t));
                else if (plan.copyOpaque) std::reverse_copy(s + i, s + i + n, o);
                else OpaqueRunChecked<kMirror>(o, s + i, n, plan.opaque);
            } else {
                BlendRunCheckedInline<kMirror>(o, s + i, n, plan.opaque);
            }
        }
    }
}

// rect held to the image's bounds.
inline Rect ClipToImage(const Rect& rect, const Image& image) {
    return rect.Intersection(Rect(0, 0, image.GetWidth(), image.GetHeight()));
}

}  // namespace Brio::draw
