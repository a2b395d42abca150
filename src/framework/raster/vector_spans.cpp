// AVX2 forms of the 888 span loops: eight pixels a step with gathers of the texels, each channel in
// a 16-bit lane. Every product and sum of the loops fits 16 bits there (a channel times a weight
// of at most 255; four bilinear products whose weights sum to at most 255), so the words are theirs.
#include "framework/raster/vector_spans.h"

#include "framework/raster/filler_shaders.h"

#include <algorithm>
#include <atomic>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
#include <immintrin.h>
#define RASTER_HAVE_AVX2_SPANS 1
#endif

namespace Brio::raster {

namespace {

#ifdef RASTER_HAVE_AVX2_SPANS

std::atomic<bool> gVectorSpans{__builtin_cpu_supports("avx2") != 0};

// A weight per pixel (0..255 in each 32-bit lane) in the four 16-bit lanes of the pixel's channels,
// for the pixels that unpacklo_epi8 and unpackhi_epi8 spread: its low byte, zero-extended.
__attribute__((target("avx2"))) inline void ChannelWeights(__m256i k, __m256i& lo, __m256i& hi) {
    constexpr char z = char(0x80);
    lo = _mm256_shuffle_epi8(k, _mm256_setr_epi8(0, z, 0, z, 0, z, 0, z, 4, z, 4, z, 4, z, 4, z, 0, z, 0, z, 0, z, 0, z,
                                                 4, z, 4, z, 4, z, 4, z));
    hi = _mm256_shuffle_epi8(k, _mm256_setr_epi8(8, z, 8, z, 8, z, 8, z, 12, z, 12, z, 12, z, 12, z, 8, z, 8, z, 8, z,
                                                 8, z, 12, z, 12, z, 12, z, 12, z));
}

// The same weights as multipliers of 16-bit products' high halves: k << 8 in each lane, so that
// mulhi(x, k << 8) is (x * k) >> 8.
__attribute__((target("avx2"))) inline void ChannelMultipliers(__m256i k, __m256i& lo, __m256i& hi) {
    constexpr char z = char(0x80);
    lo = _mm256_shuffle_epi8(k, _mm256_setr_epi8(z, 0, z, 0, z, 0, z, 0, z, 4, z, 4, z, 4, z, 4, z, 0, z, 0, z, 0, z, 0,
                                                 z, 4, z, 4, z, 4, z, 4));
    hi = _mm256_shuffle_epi8(k, _mm256_setr_epi8(z, 8, z, 8, z, 8, z, 8, z, 12, z, 12, z, 12, z, 12, z, 8, z, 8, z, 8,
                                                 z, 8, z, 12, z, 12, z, 12, z, 12));
}

// (x * k) >> 8 for 16-bit lanes x and multipliers k << 8 (both products below 2^16).
__attribute__((target("avx2"))) inline __m256i Scale8(__m256i x, __m256i k8) { return _mm256_mulhi_epu16(x, k8); }

// The texels at the indices, 0 where an index is at or past count (below 2^31).
__attribute__((target("avx2"))) inline __m256i Texels(const uint32_t* texels, __m256i index, __m256i count) {
    const __m256i inside =
        _mm256_and_si256(_mm256_cmpgt_epi32(count, index), _mm256_cmpgt_epi32(index, _mm256_set1_epi32(-1)));
    return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(texels), index, inside, 4);
}

// The blend of the span loops, on the contribution's channels (16-bit lanes of the pixels that
// unpacklo and unpackhi spread) and the weight a of each pixel: the contribution where a is at
// least 240, the destination where skip is set, else contribution + (destination * (255 - a)) >> 8.
__attribute__((target("avx2"))) inline __m256i BlendContribution(__m256i cl, __m256i ch, __m256i a, __m256i d,
                                                                 __m256i skip) {
    const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi16(int16_t(0xFF00));
    const __m256i alphaByte = _mm256_set1_epi32(int(0xFF000000u)), rgb = _mm256_set1_epi32(0xFFFFFF);
    __m256i al, ah;
    ChannelMultipliers(a, al, ah);
    const __m256i dl = _mm256_unpacklo_epi8(d, zero), dh = _mm256_unpackhi_epi8(d, zero);
    const __m256i bl = _mm256_add_epi16(cl, Scale8(dl, _mm256_sub_epi16(ff, al)));
    const __m256i bh = _mm256_add_epi16(ch, Scale8(dh, _mm256_sub_epi16(ff, ah)));
    const __m256i blended = _mm256_or_si256(_mm256_packus_epi16(bl, bh), alphaByte);
    const __m256i opaque = _mm256_or_si256(_mm256_and_si256(_mm256_packus_epi16(cl, ch), rgb), alphaByte);
    const __m256i out = _mm256_blendv_epi8(blended, opaque, _mm256_cmpgt_epi32(a, _mm256_set1_epi32(239)));
    return _mm256_blendv_epi8(out, d, skip);
}

// Channel factors (blue, green, red; alpha 0) in the 16-bit lanes of each pixel, as multipliers
// (factor << 8, see Scale8).
__attribute__((target("avx2"))) inline __m256i Factors(uint32_t fr, uint32_t fg, uint32_t fb) {
    return _mm256_set1_epi64x(
        static_cast<long long>((uint64_t{fb} | uint64_t{fg} << 16 | uint64_t{fr} << 32) << 8 & 0x0000FFFFFFFFFFFFull));
}

// The texel under each of eight 16.16 positions.
__attribute__((target("avx2"))) inline __m256i PointIndex(__m256i u, __m256i v, __m256i widths) {
    return _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(v, 16), widths), _mm256_srli_epi32(u, 16));
}

// Eight pixels of a point-sampled span: the texels t over the destination d.
template <bool kBlended, bool kModulated>
__attribute__((target("avx2"))) inline __m256i PointGroup(__m256i t, __m256i d, __m256i factors, __m256i xs) {
    const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi16(int16_t(0xFF00));
    const __m256i alphaByte = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i alpha = kBlended ? _mm256_srli_epi32(t, 24) : _mm256_set1_epi32(255);
    __m256i sl = _mm256_unpacklo_epi8(t, zero), sh = _mm256_unpackhi_epi8(t, zero);
    if constexpr (kModulated) {
        sl = Scale8(sl, factors);
        sh = Scale8(sh, factors);
    }
    // xs holds the colour's weight as a multiplier (x << 8) in every 16-bit lane.
    const __m256i a = kModulated ? Scale8(alpha, xs) : alpha;
    __m256i al, ah;
    ChannelMultipliers(a, al, ah);
    const __m256i dl = _mm256_unpacklo_epi8(d, zero), dh = _mm256_unpackhi_epi8(d, zero);
    const __m256i bl = _mm256_add_epi16(Scale8(sl, al), Scale8(dl, _mm256_sub_epi16(ff, al)));
    const __m256i bh = _mm256_add_epi16(Scale8(sh, ah), Scale8(dh, _mm256_sub_epi16(ff, ah)));
    const __m256i blended = _mm256_or_si256(_mm256_packus_epi16(bl, bh), alphaByte);
    // An opaque pixel is its (modulated) texel, not its weighted contribution.
    const __m256i source = kModulated ? _mm256_packus_epi16(sl, sh) : t;
    const __m256i opaque = _mm256_or_si256(source, alphaByte);
    const __m256i out = _mm256_blendv_epi8(blended, opaque, _mm256_cmpgt_epi32(a, _mm256_set1_epi32(239)));
    if constexpr (kBlended) return _mm256_blendv_epi8(out, d, _mm256_cmpgt_epi32(_mm256_set1_epi32(9), alpha));
    return out;
}

// The colour's weight x as a multiplier (see Scale8) in every 16-bit lane.
__attribute__((target("avx2"))) inline __m256i ColourWeight(uint32_t x) {
    return _mm256_set1_epi16(int16_t((x & 0xFF) << 8));
}

// What a span's groups start from: the 16.16 positions of its first eight pixels and their step per
// group, the texture's width and texel count, the colour factors and the vertex colour's weight.
struct SpanLanes {
    __m256i lane, u, v, du8, dv8, widths, counts, factors, xs;
    __attribute__((target("avx2"))) SpanLanes(uint32_t u0, uint32_t v0, uint32_t du, uint32_t dv, uint32_t width,
                                              uint32_t count, uint32_t fr, uint32_t fg, uint32_t fb, uint32_t x)
        : lane(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)),
          u(_mm256_add_epi32(_mm256_set1_epi32(int(u0)), _mm256_mullo_epi32(_mm256_set1_epi32(int(du)), lane))),
          v(_mm256_add_epi32(_mm256_set1_epi32(int(v0)), _mm256_mullo_epi32(_mm256_set1_epi32(int(dv)), lane))),
          du8(_mm256_set1_epi32(int(du * 8))),
          dv8(_mm256_set1_epi32(int(dv * 8))),
          widths(_mm256_set1_epi32(int(width))),
          counts(_mm256_set1_epi32(int(count))),
          factors(Factors(fr, fg, fb)),
          xs(ColourWeight(x)) {}
};

// The groups of a span whose texels lie side by side from row: Form::Group(texels, d, factors, xs)
// draws eight of them over the destination d.
template <class Form>
struct RowTexels {
    const uint32_t* row;
    __m256i factors, xs;
    __attribute__((target("avx2"))) __m256i operator()(int32_t k, __m256i d) const {
        return Form::Group(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + k)), d, factors, xs);
    }
};
template <bool kBlended, bool kModulated>
struct PointForm {
    __attribute__((target("avx2"))) static __m256i Group(__m256i t, __m256i d, __m256i factors, __m256i xs) {
        return PointGroup<kBlended, kModulated>(t, d, factors, xs);
    }
};

// dst[k] = group(k, dst[k .. k + 8)) for the n pixels, eight at a time. A span of eight or more
// ends with the group of its last eight, worked out from the pixels as they were before any group
// is written (the pixels it shares with the group before it get the same words twice); a shorter
// one is one group through a lane mask. Nothing past the span is read or written.
template <class Group>
__attribute__((target("avx2"))) inline void RowGroups(uint32_t* dst, int32_t n, __m256i lane, Group&& group) {
    int32_t i = 0;
    if (n >= 8) {
        const int32_t last = n - 8;
        const __m256i end = group(last, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + last)));
        for (; i + 8 <= n; i += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                                group(i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + last), end);
        return;
    }
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            group(i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i))));
    if (i < n) {
        const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), keep,
                               group(i, _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), keep)));
    }
}

// Whether the positions c0 + i * step (16.16, wrapping at 2^32) for i < n stay in [0, size) texels
// without wrapping: they move in a line, so their ends tell.
inline bool AxisInside(uint32_t c0, uint32_t step, int64_t n, uint32_t size) {
    const int64_t first = c0, last = first + int64_t(static_cast<int32_t>(step)) * (n - 1);
    const int64_t end = int64_t{size} << 16;
    return first < end && last >= 0 && last < end;
}

template <bool kBlended, bool kModulated>
__attribute__((target("avx2"))) void PointSpanAvx2(uint32_t* dst, int32_t n, uint32_t u0, uint32_t v0, uint32_t du,
                                                   uint32_t dv, const uint32_t* texels, uint32_t width, uint32_t count,
                                                   uint32_t fr, uint32_t fg, uint32_t fb, uint32_t x, uint32_t rows) {
    // A span whose every position (the last group's extra lanes too) lies on the texture reads its
    // texels without checking them: side by side from one row at the texture's size.
    const int64_t lanes = (int64_t{n} + 7) & ~int64_t{7};
    const bool inside = AxisInside(u0, du, lanes, width) && AxisInside(v0, dv, lanes, rows);
    if (inside && du == 0x10000 && dv == 0) {
        RowGroups(dst, n, _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
                  RowTexels<PointForm<kBlended, kModulated>>{texels + (v0 >> 16) * width + (u0 >> 16),
                                                             Factors(fr, fg, fb), ColourWeight(x)});
        return;
    }
    const SpanLanes start(u0, v0, du, dv, width, count, fr, fg, fb, x);
    const __m256i lane = start.lane, du8 = start.du8, dv8 = start.dv8, widths = start.widths, counts = start.counts;
    const __m256i factors = start.factors, xs = start.xs;
    __m256i u = start.u, v = start.v;
    int32_t i = 0;
    // A span of eight or more that is not whole groups ends with the group of its last eight,
    // worked out before any group is written (see RowGroups).
    const bool overlap = n >= 8 && n % 8 != 0;
    __m256i end = _mm256_setzero_si256();
    if (overlap) {
        const int32_t last = n - 8;
        const __m256i uL = _mm256_add_epi32(u, _mm256_set1_epi32(int(du * uint32_t(last))));
        const __m256i vL = _mm256_add_epi32(v, _mm256_set1_epi32(int(dv * uint32_t(last))));
        end = PointGroup<kBlended, kModulated>(Texels(texels, PointIndex(uL, vL, widths), counts),
                                               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + last)),
                                               factors, xs);
    }
    if (inside) {
        const int* base = reinterpret_cast<const int*>(texels);
        for (; i + 16 <= n; i += 16) {
            const __m256i u1 = _mm256_add_epi32(u, du8), v1 = _mm256_add_epi32(v, dv8);
            const __m256i t0 = _mm256_i32gather_epi32(base, PointIndex(u, v, widths), 4);
            const __m256i t1 = _mm256_i32gather_epi32(base, PointIndex(u1, v1, widths), 4);
            const __m256i d0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
            const __m256i d1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i + 8));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                                PointGroup<kBlended, kModulated>(t0, d0, factors, xs));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8),
                                PointGroup<kBlended, kModulated>(t1, d1, factors, xs));
            u = _mm256_add_epi32(u1, du8);
            v = _mm256_add_epi32(v1, dv8);
        }
    }
    // Two groups a step, their gathers issued together: a gather waits long for its texels.
    for (; i + 16 <= n; i += 16) {
        const __m256i u1 = _mm256_add_epi32(u, du8), v1 = _mm256_add_epi32(v, dv8);
        const __m256i t0 = Texels(texels, PointIndex(u, v, widths), counts);
        const __m256i t1 = Texels(texels, PointIndex(u1, v1, widths), counts);
        const __m256i d0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i d1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i + 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), PointGroup<kBlended, kModulated>(t0, d0, factors, xs));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8),
                            PointGroup<kBlended, kModulated>(t1, d1, factors, xs));
        u = _mm256_add_epi32(u1, du8);
        v = _mm256_add_epi32(v1, dv8);
    }
    for (; i + 8 <= n; i += 8) {
        const __m256i t = Texels(texels, PointIndex(u, v, widths), counts);
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), PointGroup<kBlended, kModulated>(t, d, factors, xs));
        u = _mm256_add_epi32(u, du8);
        v = _mm256_add_epi32(v, dv8);
    }
    if (overlap) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + n - 8), end);
    } else if (i < n) {
        // A span under eight pixels as one group through a lane mask: nothing past it is read or written.
        const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
        const __m256i t = Texels(texels, PointIndex(u, v, widths), counts);
        const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), keep);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), keep,
                               PointGroup<kBlended, kModulated>(t, d, factors, xs));
    }
}

// A bilinear texel's weight: its alpha times the product of its two axis weights (16.16 each, 1 to
// 65535, so every product's high half is one 16-bit multiply of the low halves).
__attribute__((target("avx2"))) inline __m256i TexelWeight(__m256i t, __m256i a, __m256i b) {
    return _mm256_mulhi_epu16(_mm256_srli_epi32(t, 24), _mm256_mulhi_epu16(a, b));
}

// Adds each channel of the texels times their weights to the 16-bit channel sums.
__attribute__((target("avx2"))) inline void AddWeighted(__m256i& sl, __m256i& sh, __m256i t, __m256i w) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i wl, wh;
    ChannelWeights(w, wl, wh);
    sl = _mm256_add_epi16(sl, _mm256_mullo_epi16(_mm256_unpacklo_epi8(t, zero), wl));
    sh = _mm256_add_epi16(sh, _mm256_mullo_epi16(_mm256_unpackhi_epi8(t, zero), wh));
}

// The end of a bilinear group: channel sums (16-bit lanes, before their >> 8) and coverage of
// eight pixels, modulated and blended over the destination d.
template <bool kBlended, bool kModulated>
__attribute__((target("avx2"))) inline __m256i BilinearFinish(__m256i sl, __m256i sh, __m256i coverage, __m256i d,
                                                              __m256i factors, __m256i xs) {
    sl = _mm256_srli_epi16(sl, 8);
    sh = _mm256_srli_epi16(sh, 8);
    const __m256i alpha = kBlended ? coverage : _mm256_set1_epi32(255);
    __m256i a = alpha;
    if constexpr (kModulated) {
        sl = Scale8(Scale8(sl, factors), xs);
        sh = Scale8(Scale8(sh, factors), xs);
        a = Scale8(alpha, xs);
    }
    const __m256i skip = kBlended ? _mm256_cmpgt_epi32(_mm256_set1_epi32(9), coverage) : _mm256_setzero_si256();
    return BlendContribution(sl, sh, a, d, skip);
}

// Eight pixels of a bilinear span at the 16.16 positions u, v over the destination d.
template <bool kBlended, bool kModulated>
__attribute__((target("avx2"))) inline __m256i BilinearGroup(__m256i u, __m256i v, __m256i d, const uint32_t* texels,
                                                             __m256i widths, __m256i counts, __m256i pairs,
                                                             __m256i factors, __m256i xs) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = _mm256_set1_epi32(0xFFFF), one = _mm256_set1_epi32(1), whole = _mm256_set1_epi32(0x10000);
    const __m256i fu = _mm256_or_si256(_mm256_and_si256(u, low), one);
    const __m256i fv = _mm256_or_si256(_mm256_and_si256(v, low), one);
    const __m256i gu = _mm256_sub_epi32(whole, fu), gv = _mm256_sub_epi32(whole, fv);
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(widths, _mm256_srai_epi32(v, 16)), _mm256_srai_epi32(u, 16));
    __m256i t00, t10, t01, t11;
    if (_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpgt_epi32(at, _mm256_set1_epi32(-1)), _mm256_cmpgt_epi32(pairs, at))) == -1) {
        // Every texel inside: each row's two texels of a pixel are one 64-bit gather, pixels
        // 0, 1, 4, 5 in one and 2, 3, 6, 7 in the other, which one shuffle puts back in order.
        const __m256i order = _mm256_permutevar8x32_epi32(at, _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
        const __m128i a = _mm256_castsi256_si128(order), b = _mm256_extracti128_si256(order, 1);
        const __m128i w = _mm256_castsi256_si128(widths);
        const long long* base = reinterpret_cast<const long long*>(texels);
        const __m256 r0a = _mm256_castsi256_ps(_mm256_i32gather_epi64(base, a, 4));
        const __m256 r0b = _mm256_castsi256_ps(_mm256_i32gather_epi64(base, b, 4));
        const __m256 r1a = _mm256_castsi256_ps(_mm256_i32gather_epi64(base, _mm_add_epi32(a, w), 4));
        const __m256 r1b = _mm256_castsi256_ps(_mm256_i32gather_epi64(base, _mm_add_epi32(b, w), 4));
        t00 = _mm256_castps_si256(_mm256_shuffle_ps(r0a, r0b, 0x88));
        t10 = _mm256_castps_si256(_mm256_shuffle_ps(r0a, r0b, 0xDD));
        t01 = _mm256_castps_si256(_mm256_shuffle_ps(r1a, r1b, 0x88));
        t11 = _mm256_castps_si256(_mm256_shuffle_ps(r1a, r1b, 0xDD));
    } else {
        t00 = Texels(texels, at, counts);
        t10 = Texels(texels, _mm256_add_epi32(at, one), counts);
        t01 = Texels(texels, _mm256_add_epi32(at, widths), counts);
        t11 = Texels(texels, _mm256_add_epi32(_mm256_add_epi32(at, widths), one), counts);
    }
    const __m256i w00 = TexelWeight(t00, gu, gv), w10 = TexelWeight(t10, fu, gv);
    const __m256i w01 = TexelWeight(t01, gu, fv), w11 = TexelWeight(t11, fu, fv);
    const __m256i coverage = _mm256_add_epi32(_mm256_add_epi32(w00, w10), _mm256_add_epi32(w01, w11));
    // Sum of channel times weight over the four texels, then >> 8.
    __m256i sl = zero, sh = zero;
    AddWeighted(sl, sh, t00, w00);
    AddWeighted(sl, sh, t10, w10);
    AddWeighted(sl, sh, t01, w01);
    AddWeighted(sl, sh, t11, w11);
    return BilinearFinish<kBlended, kModulated>(sl, sh, coverage, d, factors, xs);
}

// BilinearGroup where every position lies within 1/65536 of a texel's centre on both axes: the
// axis weights of the first texel are then 65535 each and those of the others 0, so the pixel is
// its first texel t weighted by (alpha * 65534) >> 16, the others adding nothing whatever they hold.
template <bool kBlended, bool kModulated>
__attribute__((target("avx2"))) inline __m256i CentredGroup(__m256i t, __m256i d, __m256i factors, __m256i xs) {
    const __m256i w = _mm256_mulhi_epu16(_mm256_srli_epi32(t, 24), _mm256_set1_epi32(0xFFFE));
    __m256i sl = _mm256_setzero_si256(), sh = _mm256_setzero_si256();
    AddWeighted(sl, sh, t, w);
    return BilinearFinish<kBlended, kModulated>(sl, sh, w, d, factors, xs);
}

template <bool kBlended, bool kModulated>
struct CentredForm {
    __attribute__((target("avx2"))) static __m256i Group(__m256i t, __m256i d, __m256i factors, __m256i xs) {
        return CentredGroup<kBlended, kModulated>(t, d, factors, xs);
    }
};

template <bool kBlended, bool kModulated>
__attribute__((target("avx2"))) void BilinearSpanAvx2(uint32_t* dst, int32_t n, uint32_t u0, uint32_t v0, uint32_t du,
                                                      uint32_t dv, const uint32_t* texels, uint32_t width,
                                                      uint32_t count, uint32_t fr, uint32_t fg, uint32_t fb, uint32_t x,
                                                      uint32_t) {
    // A span drawn at the texture's size on its texel centres (a sprite on whole pixels) reads its
    // texels side by side from one row, where they all lie inside.
    if (du == 0x10000 && dv == 0 && (u0 & 0xFFFF) <= 1 && (v0 & 0xFFFF) <= 1) {
        const int64_t at = int64_t{width} * (static_cast<int32_t>(v0) >> 16) + (static_cast<int32_t>(u0) >> 16);
        if (at >= 0 && at + ((int64_t{n} + 7) & ~int64_t{7}) <= int64_t{count}) {
            RowGroups(dst, n, _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
                      RowTexels<CentredForm<kBlended, kModulated>>{texels + at, Factors(fr, fg, fb), ColourWeight(x)});
            return;
        }
    }
    const SpanLanes start(u0, v0, du, dv, width, count, fr, fg, fb, x);
    const __m256i lane = start.lane, du8 = start.du8, dv8 = start.dv8, widths = start.widths, counts = start.counts;
    const __m256i factors = start.factors, xs = start.xs;
    // A pixel's four texels lie inside where its first is below this (none where the texture has
    // under two rows).
    const __m256i pairs = _mm256_set1_epi32(int(std::max<int64_t>(int64_t{count} - width - 1, 0)));
    __m256i u = start.u, v = start.v;
    int32_t i = 0;
    // A span of eight or more that is not whole groups ends with the group of its last eight,
    // worked out before any group is written (see RowGroups).
    const bool overlap = n >= 8 && n % 8 != 0;
    __m256i end = _mm256_setzero_si256();
    if (overlap) {
        const int32_t last = n - 8;
        end = BilinearGroup<kBlended, kModulated>(_mm256_add_epi32(u, _mm256_set1_epi32(int(du * uint32_t(last)))),
                                                  _mm256_add_epi32(v, _mm256_set1_epi32(int(dv * uint32_t(last)))),
                                                  _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + last)),
                                                  texels, widths, counts, pairs, factors, xs);
    }
    for (; i + 8 <= n; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            BilinearGroup<kBlended, kModulated>(u, v, d, texels, widths, counts, pairs, factors, xs));
        u = _mm256_add_epi32(u, du8);
        v = _mm256_add_epi32(v, dv8);
    }
    if (overlap) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + n - 8), end);
    } else if (i < n) {
        // A span under eight pixels as one group through a lane mask: nothing past it is read or written.
        const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
        const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), keep);
        _mm256_maskstore_epi32(
            reinterpret_cast<int*>(dst + i), keep,
            BilinearGroup<kBlended, kModulated>(u, v, d, texels, widths, counts, pairs, factors, xs));
    }
}

#endif

}  // namespace

template <bool kBlended, bool kModulated>
SpanForm VectorPointSpan() {
#ifdef RASTER_HAVE_AVX2_SPANS
    if (gVectorSpans.load(std::memory_order_relaxed)) return &PointSpanAvx2<kBlended, kModulated>;
#endif
    return nullptr;
}

template <bool kBlended, bool kModulated>
SpanForm VectorBilinearSpan() {
#ifdef RASTER_HAVE_AVX2_SPANS
    if (gVectorSpans.load(std::memory_order_relaxed)) return &BilinearSpanAvx2<kBlended, kModulated>;
#endif
    return nullptr;
}

template SpanForm VectorPointSpan<false, false>();
template SpanForm VectorPointSpan<false, true>();
template SpanForm VectorPointSpan<true, false>();
template SpanForm VectorPointSpan<true, true>();
template SpanForm VectorBilinearSpan<false, false>();
template SpanForm VectorBilinearSpan<false, true>();
template SpanForm VectorBilinearSpan<true, false>();
template SpanForm VectorBilinearSpan<true, true>();

void SetVectorSpans(bool on) {
#ifdef RASTER_HAVE_AVX2_SPANS
    gVectorSpans.store(on && __builtin_cpu_supports("avx2"), std::memory_order_relaxed);
#else
    (void)on;
#endif
}

bool VectorSpansOn() {
#ifdef RASTER_HAVE_AVX2_SPANS
    return gVectorSpans.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

}  // namespace Brio::raster
