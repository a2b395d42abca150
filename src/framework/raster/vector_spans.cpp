// AVX2 forms of the 888 span loops: eight pixels a step with gathers of the texels, each channel in
// a 16-bit lane. Every product and sum of the loops fits 16 bits there (a channel times a weight
// of at most 255; four bilinear products whose weights sum to at most 255), so the words are theirs.
#include "framework/raster/vector_spans.h"

#include "framework/raster/filler_shaders.h"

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
// for the pixels that unpacklo_epi8 and unpackhi_epi8 spread.
__attribute__((target("avx2"))) inline void ChannelWeights(__m256i k, __m256i& lo, __m256i& hi) {
    const __m256i k2 = _mm256_or_si256(k, _mm256_slli_epi32(k, 16));
    lo = _mm256_unpacklo_epi32(k2, k2);
    hi = _mm256_unpackhi_epi32(k2, k2);
}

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
    const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi16(255);
    const __m256i alphaByte = _mm256_set1_epi32(int(0xFF000000u)), rgb = _mm256_set1_epi32(0xFFFFFF);
    __m256i al, ah;
    ChannelWeights(a, al, ah);
    const __m256i dl = _mm256_unpacklo_epi8(d, zero), dh = _mm256_unpackhi_epi8(d, zero);
    const __m256i bl = _mm256_add_epi16(cl, _mm256_srli_epi16(_mm256_mullo_epi16(dl, _mm256_sub_epi16(ff, al)), 8));
    const __m256i bh = _mm256_add_epi16(ch, _mm256_srli_epi16(_mm256_mullo_epi16(dh, _mm256_sub_epi16(ff, ah)), 8));
    const __m256i blended = _mm256_or_si256(_mm256_packus_epi16(bl, bh), alphaByte);
    const __m256i opaque = _mm256_or_si256(_mm256_and_si256(_mm256_packus_epi16(cl, ch), rgb), alphaByte);
    const __m256i out = _mm256_blendv_epi8(blended, opaque, _mm256_cmpgt_epi32(a, _mm256_set1_epi32(239)));
    return _mm256_blendv_epi8(out, d, skip);
}

// Channel factors (blue, green, red; alpha 0) in the 16-bit lanes of each pixel.
__attribute__((target("avx2"))) inline __m256i Factors(uint32_t fr, uint32_t fg, uint32_t fb) {
    return _mm256_set1_epi64x(static_cast<long long>(uint64_t{fb} | uint64_t{fg} << 16 | uint64_t{fr} << 32));
}

// The texel under each of eight 16.16 positions.
__attribute__((target("avx2"))) inline __m256i PointIndex(__m256i u, __m256i v, __m256i widths) {
    return _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(v, 16), widths), _mm256_srli_epi32(u, 16));
}

// Eight pixels of a point-sampled span: the texels t over the destination d.
template <bool kBlended, bool kModulated>
__attribute__((target("avx2"))) inline __m256i PointGroup(__m256i t, __m256i d, __m256i factors, __m256i xs) {
    const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi16(255);
    const __m256i alphaByte = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i alpha = kBlended ? _mm256_srli_epi32(t, 24) : _mm256_set1_epi32(255);
    __m256i sl = _mm256_unpacklo_epi8(t, zero), sh = _mm256_unpackhi_epi8(t, zero);
    if constexpr (kModulated) {
        sl = _mm256_srli_epi16(_mm256_mullo_epi16(sl, factors), 8);
        sh = _mm256_srli_epi16(_mm256_mullo_epi16(sh, factors), 8);
    }
    const __m256i a = kModulated ? _mm256_srli_epi32(_mm256_mullo_epi32(alpha, xs), 8) : alpha;
    __m256i al, ah;
    ChannelWeights(a, al, ah);
    const __m256i dl = _mm256_unpacklo_epi8(d, zero), dh = _mm256_unpackhi_epi8(d, zero);
    const __m256i bl = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(sl, al), 8),
                                        _mm256_srli_epi16(_mm256_mullo_epi16(dl, _mm256_sub_epi16(ff, al)), 8));
    const __m256i bh = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(sh, ah), 8),
                                        _mm256_srli_epi16(_mm256_mullo_epi16(dh, _mm256_sub_epi16(ff, ah)), 8));
    const __m256i blended = _mm256_or_si256(_mm256_packus_epi16(bl, bh), alphaByte);
    // An opaque pixel is its (modulated) texel, not its weighted contribution.
    const __m256i source = kModulated ? _mm256_packus_epi16(sl, sh) : t;
    const __m256i opaque = _mm256_or_si256(source, alphaByte);
    const __m256i out = _mm256_blendv_epi8(blended, opaque, _mm256_cmpgt_epi32(a, _mm256_set1_epi32(239)));
    if constexpr (kBlended) return _mm256_blendv_epi8(out, d, _mm256_cmpgt_epi32(_mm256_set1_epi32(9), alpha));
    return out;
}

template <bool kBlended, bool kModulated>
__attribute__((target("avx2"))) void PointSpanAvx2(uint32_t* dst, int32_t n, uint32_t u0, uint32_t v0, uint32_t du,
                                                   uint32_t dv, const uint32_t* texels, uint32_t width, uint32_t count,
                                                   uint32_t fr, uint32_t fg, uint32_t fb, uint32_t x) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(int(u0)), _mm256_mullo_epi32(_mm256_set1_epi32(int(du)), lane));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(int(v0)), _mm256_mullo_epi32(_mm256_set1_epi32(int(dv)), lane));
    const __m256i du8 = _mm256_set1_epi32(int(du * 8)), dv8 = _mm256_set1_epi32(int(dv * 8));
    const __m256i widths = _mm256_set1_epi32(int(width)), counts = _mm256_set1_epi32(int(count));
    const __m256i factors = Factors(fr, fg, fb), xs = _mm256_set1_epi32(int(x));
    int32_t i = 0;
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
    if (i < n) {
        // The last pixels as one group through a lane mask: nothing past the span is read or written.
        const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
        const __m256i t = Texels(texels, PointIndex(u, v, widths), counts);
        const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), keep);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), keep,
                               PointGroup<kBlended, kModulated>(t, d, factors, xs));
    }
}

// A bilinear texel's weight: its alpha times the product of its two axis weights (16.16 each).
__attribute__((target("avx2"))) inline __m256i TexelWeight(__m256i t, __m256i a, __m256i b) {
    return _mm256_srli_epi32(
        _mm256_mullo_epi32(_mm256_srli_epi32(t, 24), _mm256_srli_epi32(_mm256_mullo_epi32(a, b), 16)), 16);
}

// Adds each channel of the texels times their weights to the 16-bit channel sums.
__attribute__((target("avx2"))) inline void AddWeighted(__m256i& sl, __m256i& sh, __m256i t, __m256i w) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i wl, wh;
    ChannelWeights(w, wl, wh);
    sl = _mm256_add_epi16(sl, _mm256_mullo_epi16(_mm256_unpacklo_epi8(t, zero), wl));
    sh = _mm256_add_epi16(sh, _mm256_mullo_epi16(_mm256_unpackhi_epi8(t, zero), wh));
}

// Eight pixels of a bilinear span at the 16.16 positions u, v over the destination d.
template <bool kBlended, bool kModulated>
__attribute__((target("avx2"))) inline __m256i BilinearGroup(__m256i u, __m256i v, __m256i d, const uint32_t* texels,
                                                             __m256i widths, __m256i counts, __m256i factors,
                                                             __m256i xs) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = _mm256_set1_epi32(0xFFFF), one = _mm256_set1_epi32(1), whole = _mm256_set1_epi32(0x10000);
    const __m256i fu = _mm256_or_si256(_mm256_and_si256(u, low), one);
    const __m256i fv = _mm256_or_si256(_mm256_and_si256(v, low), one);
    const __m256i gu = _mm256_sub_epi32(whole, fu), gv = _mm256_sub_epi32(whole, fv);
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(widths, _mm256_srai_epi32(v, 16)), _mm256_srai_epi32(u, 16));
    const __m256i t00 = Texels(texels, at, counts);
    const __m256i t10 = Texels(texels, _mm256_add_epi32(at, one), counts);
    const __m256i t01 = Texels(texels, _mm256_add_epi32(at, widths), counts);
    const __m256i t11 = Texels(texels, _mm256_add_epi32(_mm256_add_epi32(at, widths), one), counts);
    const __m256i w00 = TexelWeight(t00, gu, gv), w10 = TexelWeight(t10, fu, gv);
    const __m256i w01 = TexelWeight(t01, gu, fv), w11 = TexelWeight(t11, fu, fv);
    const __m256i coverage = _mm256_add_epi32(_mm256_add_epi32(w00, w10), _mm256_add_epi32(w01, w11));
    // Sum of channel times weight over the four texels, then >> 8.
    __m256i sl = zero, sh = zero;
    AddWeighted(sl, sh, t00, w00);
    AddWeighted(sl, sh, t10, w10);
    AddWeighted(sl, sh, t01, w01);
    AddWeighted(sl, sh, t11, w11);
    sl = _mm256_srli_epi16(sl, 8);
    sh = _mm256_srli_epi16(sh, 8);
    const __m256i alpha = kBlended ? coverage : _mm256_set1_epi32(255);
    __m256i a = alpha;
    if constexpr (kModulated) {
        __m256i xl, xh;
        ChannelWeights(xs, xl, xh);
        sl = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(sl, factors), 8), xl), 8);
        sh = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(sh, factors), 8), xh), 8);
        a = _mm256_srli_epi32(_mm256_mullo_epi32(alpha, xs), 8);
    }
    const __m256i skip = kBlended ? _mm256_cmpgt_epi32(_mm256_set1_epi32(9), coverage) : zero;
    return BlendContribution(sl, sh, a, d, skip);
}

template <bool kBlended, bool kModulated>
__attribute__((target("avx2"))) void BilinearSpanAvx2(uint32_t* dst, int32_t n, uint32_t u0, uint32_t v0, uint32_t du,
                                                      uint32_t dv, const uint32_t* texels, uint32_t width,
                                                      uint32_t count, uint32_t fr, uint32_t fg, uint32_t fb,
                                                      uint32_t x) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(int(u0)), _mm256_mullo_epi32(_mm256_set1_epi32(int(du)), lane));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(int(v0)), _mm256_mullo_epi32(_mm256_set1_epi32(int(dv)), lane));
    const __m256i du8 = _mm256_set1_epi32(int(du * 8)), dv8 = _mm256_set1_epi32(int(dv * 8));
    const __m256i widths = _mm256_set1_epi32(int(width)), counts = _mm256_set1_epi32(int(count));
    const __m256i factors = Factors(fr, fg, fb), xs = _mm256_set1_epi32(int(x));
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            BilinearGroup<kBlended, kModulated>(u, v, d, texels, widths, counts, factors, xs));
        u = _mm256_add_epi32(u, du8);
        v = _mm256_add_epi32(v, dv8);
    }
    if (i < n) {
        // The last pixels as one group through a lane mask: nothing past the span is read or written.
        const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
        const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), keep);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), keep,
                               BilinearGroup<kBlended, kModulated>(u, v, d, texels, widths, counts, factors, xs));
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
