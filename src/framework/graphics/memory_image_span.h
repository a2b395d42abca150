// The span loop of the blits, eight pixels at a time, and the eight-pixel blends it uses.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Written with the compiler's vector types, so each loop built for AVX2 as well as the baseline
// (BRIO_WIDE_LOOP) takes whole 256-bit registers in the one and pairs of 128-bit ones in the other.
#if defined(__GNUC__)
#define BRIO_SPAN_GROUPS 1
// Every helper is built into the loop that calls it, which passes eight pixels in registers (not
// in an unoptimised build, whose loops keep them in memory anyway and compiled slowly so).
#if defined(__OPTIMIZE__)
#define BRIO_GROUP_INLINE __attribute__((always_inline)) inline
#else
#define BRIO_GROUP_INLINE inline
#endif
#endif

// On x86-64 with GCC the planned rows of a blit also come in a form for AVX-512, taking sixteen
// pixels a vector and a run's last pixels under a mask, chosen at run time where the processor has it.
#if defined(BRIO_SPAN_GROUPS) && defined(__x86_64__) && !defined(__clang__)
#define BRIO_WIDE_SPANS 1
#define BRIO_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq")))
#include <immintrin.h>
#endif

namespace Brio::draw {

#if defined(BRIO_SPAN_GROUPS)

namespace group {

// Eight pixels, seen as words or bytes; four pixels.
typedef uint32_t Words __attribute__((vector_size(32)));
typedef uint8_t Bytes __attribute__((vector_size(32)));
typedef uint32_t Words4 __attribute__((vector_size(16)));

constexpr size_t kPixels = 8;

// Vectors go in and out of these helpers by reference: passed by value, a 256-bit vector would pass
// differently in the loops built for AVX2 and in the others (they are always built into their caller).
BRIO_GROUP_INLINE void Load(Words& v, const uint32_t* p) { std::memcpy(&v, p, sizeof v); }
BRIO_GROUP_INLINE void Store(uint32_t* p, const Words& v) { std::memcpy(p, &v, sizeof v); }
// Eight pixels from p, or from the eight before p + 8 backwards.
template <bool kBackwards>
BRIO_GROUP_INLINE void LoadSource(Words& v, const uint32_t* p) {
    Load(v, p);
    if constexpr (kBackwards) v = __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0);
}
BRIO_GROUP_INLINE void Load(Words4& v, const uint32_t* p) { std::memcpy(&v, p, sizeof v); }
BRIO_GROUP_INLINE void Store(uint32_t* p, const Words4& v) { std::memcpy(p, &v, sizeof v); }
template <bool kBackwards>
BRIO_GROUP_INLINE void LoadSource(Words4& v, const uint32_t* p) {
    Load(v, p);
    if constexpr (kBackwards) v = __builtin_shufflevector(v, v, 3, 2, 1, 0);
}

// q = floor(a * 255 / max(n, 1)) lane by lane for 0 <= a <= n <= 255 (ScaledQuotient's words, and 0
// for a = n = 0): each quotient correctly rounded in single precision, then truncated, which is exact
// since a quotient that is not whole lies at least 1/255 below the next whole number. The dividend
// a * 255 is a whole number a float holds exactly, so it is made as one (a product rather than the
// integer steps), and the divisor is held at 1 or more by a maximum. One division serves eight lanes; a reciprocal
// estimate refined to the same words measured a fifth slower, its extra instructions costing more
// than the divider's wait in the blend loops.
typedef int32_t Ints __attribute__((vector_size(32)));
typedef float Floats __attribute__((vector_size(32)));
typedef int32_t Ints4 __attribute__((vector_size(16)));
typedef float Floats4 __attribute__((vector_size(16)));
template <class F, class I, class W>
BRIO_GROUP_INLINE void ScaledQuotientsAs(W& q, const W& a, const W& n) {
    const F x = __builtin_convertvector(I(a), F) * 255.0f;
    const W one = W{} + 1u;
    q = W(__builtin_convertvector(x / __builtin_convertvector(I(n > one ? n : one), F), I));
}
BRIO_GROUP_INLINE void ScaledQuotients(Words& q, const Words& a, const Words& n) {
    ScaledQuotientsAs<Floats, Ints>(q, a, n);
}
BRIO_GROUP_INLINE void ScaledQuotients(Words4& q, const Words4& a, const Words4& n) {
    ScaledQuotientsAs<Floats4, Ints4>(q, a, n);
}

// The blend of opaque sources over any destination (SplitBlend with weight 255, alpha 255), a byte at
// a time, into d: red and green (d + 255 s) >> 8 is s less one where d < s, blue 255 s >> 8 is s less
// one where 0 < s.
BRIO_GROUP_INLINE void OpaqueBlend(Words& d, const Words& s) {
    const Bytes other = Bytes(d & 0x00FFFF00u);
    const Bytes sb = Bytes(s);
    d = Words(sb + Bytes(other < sb)) | 0xFF000000u;
}

#if defined(BRIO_WIDE_SPANS)
// Sixteen pixels, as words or bytes, and their quotients and opaque blend as above. These are only
// ever built into the AVX-512 loops.
constexpr size_t kWidePixels = 16;
typedef uint32_t Words16 __attribute__((vector_size(64)));
typedef uint8_t Bytes64 __attribute__((vector_size(64)));
typedef int32_t Ints16 __attribute__((vector_size(64)));
typedef float Floats16 __attribute__((vector_size(64)));
BRIO_GROUP_INLINE void ScaledQuotients(Words16& q, const Words16& a, const Words16& n) {
    ScaledQuotientsAs<Floats16, Ints16>(q, a, n);
}
BRIO_GROUP_INLINE void OpaqueBlend(Words16& d, const Words16& s) {
    const Bytes64 other = Bytes64(d & 0x00FFFF00u);
    const Bytes64 sb = Bytes64(s);
    d = Words16(sb + Bytes64(other < sb)) | 0xFF000000u;
}
#endif

}  // namespace group

// Whether an op has an eight-pixel form, Group(d, s) drawing s into d, that does better than what the
// compiler makes of its per-pixel form.
template <class Op, class = void>
struct HasGroupForm : std::false_type {};
template <class Op>
struct HasGroupForm<Op, std::void_t<decltype(std::declval<Op>().Group(
                            std::declval<group::Words&>(), std::declval<const group::Words&>()))>> : std::true_type {};

// d[k] = op(d[k], s[k]) for the n pixels of a run through the op's eight-pixel form; mirrored, the
// source run is read backwards. A run whose length is not a whole number of groups ends with a group
// over its last eight pixels, worked out before the loop writes any of them, so the pixels it shares
// with the group before it get the same words twice. Runs under eight pixels go one pixel at a time.
template <bool kMirror, class Op>
BRIO_GROUP_INLINE void BlendSpan(uint32_t* __restrict d, const uint32_t* __restrict s, size_t n, Op op) {
    using namespace group;
    if (n < kPixels) {
        for (size_t k = 0; k < n; ++k) d[k] = op(d[k], s[kMirror ? n - 1 - k : k]);
        return;
    }
    // Mirrored, destination pixels [k, k + 8) take source pixels [n - 8 - k, n - k) backwards.
    const size_t last = n - kPixels;
    Words lastWords, sv;
    Load(lastWords, d + last);
    LoadSource<kMirror>(sv, kMirror ? s : s + last);
    op.Group(lastWords, sv);
    for (size_t k = 0; k + kPixels <= n; k += kPixels) {
        Words dv;
        Load(dv, d + k);
        LoadSource<kMirror>(sv, kMirror ? s + n - kPixels - k : s + k);
        op.Group(dv, sv);
        Store(d + k, dv);
    }
    if (n % kPixels != 0) Store(d + last, lastWords);
}

// Whether an op has a form Lanes(d, s), drawing s into d, written for a word and a vector of words alike.
template <class Op, class = void>
struct HasLanesForm : std::false_type {};
template <class Op>
struct HasLanesForm<Op, std::void_t<decltype(std::declval<Op>().Lanes(
                            std::declval<group::Words4&>(), std::declval<const group::Words4&>()))>> : std::true_type {
};

// An op's Lanes form as the eight-pixel form BlendSpan takes.
template <class Op>
struct LanesAsGroup {
    Op op;
    BRIO_GROUP_INLINE uint32_t operator()(uint32_t d, uint32_t s) const { return op(d, s); }
    BRIO_GROUP_INLINE void Group(group::Words& d, const group::Words& s) const { op.Lanes(d, s); }
};

namespace group {

// Eight pixels made of the four at a and the four at b (which may overlap), and back.
BRIO_GROUP_INLINE void LoadHalves(Words& v, const uint32_t* a, const uint32_t* b) {
    Words4 lo, hi;
    Load(lo, a);
    Load(hi, b);
    v = __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7);
}
template <bool kBackwards>
BRIO_GROUP_INLINE void LoadSourceHalves(Words& v, const uint32_t* a, const uint32_t* b) {
    Words4 lo, hi;
    LoadSource<kBackwards>(lo, a);
    LoadSource<kBackwards>(hi, b);
    v = __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7);
}
BRIO_GROUP_INLINE void StoreHalves(uint32_t* a, uint32_t* b, const Words& v) {
    const Words4 lo = __builtin_shufflevector(v, v, 0, 1, 2, 3), hi = __builtin_shufflevector(v, v, 4, 5, 6, 7);
    Store(b, hi);
    Store(a, lo);
}

}  // namespace group

// d[k] = op(d[k], s[k]) for the n pixels of each row of a narrow blit through the op's Lanes form,
// with as few groups as cover a row: pixels a group takes twice (where two groups overlap, or one
// group repeats a pixel) are worked out from the same inputs before any is written, so they get the
// same words. Four to eight pixels are one group of their first four and last four, up to sixteen
// two groups, and a row under four pixels one group that repeats its last pixel. Every row has the
// same width, so the grouping is chosen once and each loop keeps the op's constants in registers.
// Row r is n pixels at d + r * dPitch, drawn from s + r * sPitch.
template <bool kMirror, class Op>
BRIO_GROUP_INLINE void ShortRows(uint32_t* __restrict d, size_t dPitch, const uint32_t* __restrict s, size_t sPitch,
                                 size_t rows, size_t n, Op op) {
    using namespace group;
    constexpr size_t kHalf = kPixels / 2;
    if (n > kPixels + kPixels) {
        for (size_t r = 0; r < rows; ++r, d += dPitch, s += sPitch) BlendSpan<kMirror>(d, s, n, LanesAsGroup<Op>{op});
    } else if (n > kPixels + kHalf) {
        // Two groups of eight: the first eight pixels and the last eight.
        const size_t last = n - kPixels;
        for (size_t r = 0; r < rows; ++r, d += dPitch, s += sPitch) {
            Words first, second, sv;
            Load(first, d);
            LoadSource<kMirror>(sv, kMirror ? s + last : s);
            op.Lanes(first, sv);
            Load(second, d + last);
            LoadSource<kMirror>(sv, kMirror ? s : s + last);
            op.Lanes(second, sv);
            Store(d + last, second);
            Store(d, first);
        }
    } else if (n > kPixels) {
        // Eight and the last four.
        const size_t last = n - kHalf;
        for (size_t r = 0; r < rows; ++r, d += dPitch, s += sPitch) {
            Words4 lastWords, sh;
            Load(lastWords, d + last);
            LoadSource<kMirror>(sh, kMirror ? s : s + last);
            op.Lanes(lastWords, sh);
            Words dv, sv;
            Load(dv, d);
            LoadSource<kMirror>(sv, kMirror ? s + n - kPixels : s);
            op.Lanes(dv, sv);
            Store(d, dv);
            Store(d + last, lastWords);
        }
    } else if (n >= kHalf) {
        // Mirrored, destination pixels [0, 4) take source pixels [n - 4, n) backwards.
        const size_t last = n - kHalf;
        for (size_t r = 0; r < rows; ++r, d += dPitch, s += sPitch) {
            Words dv, sv;
            LoadHalves(dv, d, d + last);
            LoadSourceHalves<kMirror>(sv, kMirror ? s + last : s, kMirror ? s : s + last);
            op.Lanes(dv, sv);
            StoreHalves(d, d + last, dv);
        }
    } else if (n != 0) {
        // Lanes past the row repeat its last pixel and are never written.
        for (size_t r = 0; r < rows; ++r, d += dPitch, s += sPitch) {
            Words4 dv, sv;
            for (size_t k = 0; k < kHalf; ++k) {
                const size_t i = k < n ? k : n - 1;
                dv[k] = d[i];
                sv[k] = s[kMirror ? n - 1 - i : i];
            }
            op.Lanes(dv, sv);
            for (size_t k = 0; k < n; ++k) d[k] = dv[k];
        }
    }
}

#endif

}  // namespace Brio::draw
