// The device's pixel pipeline. Each span is worked in chunks of up to 64 pixels, one pass per
// step (coordinates, texel fetch, stage ops, fog, alpha test, blend) over small arrays, so every
// loop is free of switches and the simple ones vectorise; the steps are chosen once per draw.
#include "platform/d3d9/rasterizer.h"

#include "platform/d3d9/d3d9_types.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

// Not under ThreadSanitizer: its instrumented load-time choosers run before its runtime starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define D3D9_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define D3D9_WIDE_LOOP
#endif

namespace platform::d3d9::detail {

namespace {

constexpr int kChunk = 64;
// Perspective-correct coordinates are computed exactly at this step and interpolated between.
constexpr int kPerspectiveStep = 16;

// round(a * b / 255) for channels 0..255, without a division.
inline std::uint32_t mul8(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t sat(std::int32_t v) { return std::uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// a + (b - a) * f / 256 per channel, f 0..255; f 0 gives a exactly.
inline std::uint32_t lerp_argb(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    const std::uint32_t ag = (((a >> 8) & 0xFF00FFu) * g + ((b >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

inline std::uint32_t ch(std::uint32_t c, int shift) { return (c >> shift) & 255u; }
inline std::uint32_t pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// std::llround (halves away from zero) for |v| below 2^62, without the library call: the part
// below the point is exact in doubles.
inline std::int64_t round_half_away(double v) {
    std::int64_t t = std::int64_t(v);
    const double rest = v - double(t);
    if (rest >= 0.5) ++t;
    else if (rest <= -0.5) --t;
    return t;
}

// A coordinate in 16.16 fixed point; values far outside any texture are held at a bound that
// still wraps and clamps correctly, so no conversion overflows.
inline std::int64_t to_fixed(double v) {
    constexpr double kLimit = 140737488355328.0;  // 2^47
    v *= 65536.0;
    if (!(v > -kLimit)) v = -kLimit;
    if (v > kLimit) v = kLimit;
    return round_half_away(v);
}

// ---------------------------------------------------------------- sampling

// Coordinates reach the fetch as 16.16 texel positions held in 32 bits: a clamped axis is held
// within one texel of the texture, a wrapped one reduced to [0, size), which changes no sample.
struct Axis {
    std::int64_t size = 1;
    bool wrap = false;
    bool pow2 = false;

    std::int32_t normalise(std::int64_t c) const {
        const std::int64_t m = size << 16;
        if (!wrap) return std::int32_t(c < -65536 ? -65536 : c > m + 65536 ? m + 65536 : c);
        if (pow2) return std::int32_t(c & (m - 1));
        const std::int64_t r = c % m;
        return std::int32_t(r < 0 ? r + m : r);
    }
};

struct Sampler {
    const std::uint32_t* texels = nullptr;
    std::int32_t width = 0, height = 0;
    int pitch = 0;
    Axis u, v;
};

// base + step * i for i < n, normalised; one loop per addressing form. Lines that stay inside
// a clamped axis, and every wrapped power-of-two axis, step in 32 bits.
D3D9_WIDE_LOOP void axis_line(const Axis& a, std::int64_t base, std::int64_t step, int n, std::int32_t* out) {
    if (n <= 0) return;
    const std::int64_t last = base + step * (n - 1);
    if (!a.wrap) {
        const std::int64_t lo = -65536, hi = (a.size + 1) << 16;
        if (base >= lo && base <= hi && last >= lo && last <= hi) {
            const std::int32_t b = std::int32_t(base), d = std::int32_t(step);
            for (int i = 0; i < n; ++i) out[i] = b + d * i;
            return;
        }
        for (int i = 0; i < n; ++i) {
            const std::int64_t c = base + step * i;
            out[i] = std::int32_t(c < lo ? lo : c > hi ? hi : c);
        }
    } else if (a.pow2) {
        // Modulo 2^32 first: the mask's period divides it.
        const std::uint32_t mask = std::uint32_t((a.size << 16) - 1);
        const std::uint32_t b = std::uint32_t(std::uint64_t(base)), d = std::uint32_t(std::uint64_t(step));
        for (int i = 0; i < n; ++i) out[i] = std::int32_t((b + d * std::uint32_t(i)) & mask);
    } else {
        for (int i = 0; i < n; ++i) out[i] = a.normalise(base + step * i);
    }
}

// A texel index on an axis of `size` from a normalised position's index (-1 .. size).
template <bool kWrap>
inline std::int32_t address(std::int32_t i, std::int32_t size) {
    if constexpr (kWrap) return i < 0 ? i + size : i >= size ? i - size : i;
    return i < 0 ? 0 : i >= size ? size - 1 : i;
}

template <bool kWrapU, bool kWrapV>
void fetch_point(const Sampler& t, const std::int32_t* u, const std::int32_t* v, std::uint32_t* out, int n) {
    for (int i = 0; i < n; ++i) {
        const std::int32_t x = address<kWrapU>(u[i] >> 16, t.width);
        const std::int32_t y = address<kWrapV>(v[i] >> 16, t.height);
        out[i] = t.texels[y * t.pitch + x];
    }
}

// Texel centres lie at half coordinates: the four around the sample point are blended.
template <bool kWrapU, bool kWrapV>
void fetch_linear_scalar(const Sampler& t, const std::int32_t* u, const std::int32_t* v, std::uint32_t* out, int i0,
                         int n) {
    for (int i = i0; i < n; ++i) {
        const std::int32_t uu = u[i] - 0x8000, vv = v[i] - 0x8000;
        const std::int32_t x0 = uu >> 16, y0 = vv >> 16;
        const std::uint32_t fx = std::uint32_t(uu >> 8) & 255u, fy = std::uint32_t(vv >> 8) & 255u;
        const std::int32_t xa = address<kWrapU>(x0, t.width), xb = address<kWrapU>(x0 + 1, t.width);
        const std::uint32_t* ra = t.texels + address<kWrapV>(y0, t.height) * t.pitch;
        const std::uint32_t* rb = t.texels + address<kWrapV>(y0 + 1, t.height) * t.pitch;
        out[i] = lerp_argb(lerp_argb(ra[xa], ra[xb], fx), lerp_argb(rb[xa], rb[xb], fx), fy);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define D3D9_HAVE_AVX2_PATH 1

// Whether the AVX2 kernels run; each has a scalar form giving the same words.
std::atomic<bool> vector_paths_enabled{__builtin_cpu_supports("avx2") != 0};
inline bool vector_paths() { return vector_paths_enabled.load(std::memory_order_relaxed); }

template <bool kWrap>
__attribute__((target("avx2"))) inline __m256i address8(__m256i i, __m256i size) {
    const __m256i zero = _mm256_setzero_si256();
    if constexpr (kWrap) {
        const __m256i below = _mm256_cmpgt_epi32(zero, i);
        const __m256i above = _mm256_cmpgt_epi32(i, _mm256_sub_epi32(size, _mm256_set1_epi32(1)));
        i = _mm256_add_epi32(i, _mm256_and_si256(below, size));
        return _mm256_sub_epi32(i, _mm256_and_si256(above, size));
    }
    return _mm256_min_epi32(_mm256_max_epi32(i, zero), _mm256_sub_epi32(size, _mm256_set1_epi32(1)));
}

// (a * (256 - f) + b * f) >> 8 per 16-bit channel: the scalar lerp, exactly.
__attribute__((target("avx2"))) inline __m256i lerp16(__m256i a, __m256i b, __m256i f, __m256i g) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, g), _mm256_mullo_epi16(b, f)), 8);
}

// Eight bilinear samples at normalised 16.16 positions, with gathers where the texels lie apart.
template <bool kWrapU, bool kWrapV>
__attribute__((target("avx2"))) inline __m256i linear8(const Sampler& t, __m256i u, __m256i v) {
    const __m256i half = _mm256_set1_epi32(0x8000), ff = _mm256_set1_epi32(255), one = _mm256_set1_epi32(1);
    const __m256i w256 = _mm256_set1_epi16(256), zero = _mm256_setzero_si256();
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const int* base = reinterpret_cast<const int*>(t.texels);
    const __m256i uu = _mm256_sub_epi32(u, half), vv = _mm256_sub_epi32(v, half);
    const __m256i x0 = _mm256_srai_epi32(uu, 16), y0 = _mm256_srai_epi32(vv, 16);
    const __m256i fx = _mm256_and_si256(_mm256_srai_epi32(uu, 8), ff);
    const __m256i fy = _mm256_and_si256(_mm256_srai_epi32(vv, 8), ff);
    // Eight pixels on one texel row whose texels (and the ones after them) lie inside the row
    // read them with plain loads instead of gathers, the same words: side by side at the
    // texture's size (a sprite), or within eight texels read once and spread (a magnified one).
    const std::int32_t row = _mm256_extract_epi32(y0, 0);
    const int a0 = _mm256_extract_epi32(x0, 0), a7 = _mm256_extract_epi32(x0, 7);
    const int first = std::min(a0, a7), last = std::max(a0, a7);
    const __m256i spread = _mm256_sub_epi32(x0, _mm256_set1_epi32(first));
    const bool one_row = _mm256_movemask_epi8(_mm256_cmpeq_epi32(y0, _mm256_set1_epi32(row))) == -1;
    const bool side_by_side = one_row && _mm256_movemask_epi8(_mm256_cmpeq_epi32(spread, lane)) == -1;
    // Samples on texel centres (a sprite drawn at its size on whole pixels) are their first texels.
    if (side_by_side && first >= 0 && last < t.width && _mm256_testz_si256(_mm256_or_si256(fx, fy), ff))
        return _mm256_loadu_si256(
            reinterpret_cast<const __m256i*>(base + address<kWrapV>(row, t.height) * t.pitch + first));
    __m256i p00, p10, p01, p11;
    if (side_by_side && first >= 0 && last + 1 < t.width) {
        const int* ra = base + address<kWrapV>(row, t.height) * t.pitch + first;
        const int* rb = base + address<kWrapV>(row + 1, t.height) * t.pitch + first;
        p00 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ra));
        p10 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ra + 1));
        p01 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rb));
        p11 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rb + 1));
    } else if (one_row && first >= 0 && first + 8 <= t.width && last - first < 7 &&
               _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpgt_epi32(spread, _mm256_set1_epi32(6)),
                                                    _mm256_cmpgt_epi32(zero, spread))) == 0) {
        const int* ra = base + address<kWrapV>(row, t.height) * t.pitch + first;
        const int* rb = base + address<kWrapV>(row + 1, t.height) * t.pitch + first;
        const __m256i wa = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ra));
        const __m256i wb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rb));
        const __m256i next = _mm256_add_epi32(spread, one);
        p00 = _mm256_permutevar8x32_epi32(wa, spread);
        p10 = _mm256_permutevar8x32_epi32(wa, next);
        p01 = _mm256_permutevar8x32_epi32(wb, spread);
        p11 = _mm256_permutevar8x32_epi32(wb, next);
    } else {
        const __m256i w = _mm256_set1_epi32(t.width), h = _mm256_set1_epi32(t.height);
        const __m256i pitch = _mm256_set1_epi32(t.pitch);
        const __m256i xa = address8<kWrapU>(x0, w), xb = address8<kWrapU>(_mm256_add_epi32(x0, one), w);
        const __m256i ra = _mm256_mullo_epi32(address8<kWrapV>(y0, h), pitch);
        const __m256i rb = _mm256_mullo_epi32(address8<kWrapV>(_mm256_add_epi32(y0, one), h), pitch);
        p00 = _mm256_i32gather_epi32(base, _mm256_add_epi32(ra, xa), 4);
        p10 = _mm256_i32gather_epi32(base, _mm256_add_epi32(ra, xb), 4);
        p01 = _mm256_i32gather_epi32(base, _mm256_add_epi32(rb, xa), 4);
        p11 = _mm256_i32gather_epi32(base, _mm256_add_epi32(rb, xb), 4);
    }
    // Each pixel's weights in the four 16-bit lanes of its channels.
    const __m256i fx2 = _mm256_or_si256(fx, _mm256_slli_epi32(fx, 16));
    const __m256i fy2 = _mm256_or_si256(fy, _mm256_slli_epi32(fy, 16));
    const __m256i fxl = _mm256_unpacklo_epi32(fx2, fx2), fxh = _mm256_unpackhi_epi32(fx2, fx2);
    const __m256i fyl = _mm256_unpacklo_epi32(fy2, fy2), fyh = _mm256_unpackhi_epi32(fy2, fy2);
    const __m256i gxl = _mm256_sub_epi16(w256, fxl), gxh = _mm256_sub_epi16(w256, fxh);
    const __m256i gyl = _mm256_sub_epi16(w256, fyl), gyh = _mm256_sub_epi16(w256, fyh);
    const __m256i topl = lerp16(_mm256_unpacklo_epi8(p00, zero), _mm256_unpacklo_epi8(p10, zero), fxl, gxl);
    const __m256i toph = lerp16(_mm256_unpackhi_epi8(p00, zero), _mm256_unpackhi_epi8(p10, zero), fxh, gxh);
    const __m256i botl = lerp16(_mm256_unpacklo_epi8(p01, zero), _mm256_unpacklo_epi8(p11, zero), fxl, gxl);
    const __m256i both = lerp16(_mm256_unpackhi_epi8(p01, zero), _mm256_unpackhi_epi8(p11, zero), fxh, gxh);
    return _mm256_packus_epi16(lerp16(topl, botl, fyl, gyl), lerp16(toph, both, fyh, gyh));
}

// Eight pixels at a time; the rest as the scalar form.
template <bool kWrapU, bool kWrapV>
__attribute__((target("avx2"))) void fetch_linear_avx2(const Sampler& t, const std::int32_t* u, const std::int32_t* v,
                                                       std::uint32_t* out, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            linear8<kWrapU, kWrapV>(t, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(u + i)),
                                                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v + i))));
    fetch_linear_scalar<kWrapU, kWrapV>(t, u, v, out, i, n);
}
#endif

template <bool kWrapU, bool kWrapV>
void fetch_linear(const Sampler& t, const std::int32_t* u, const std::int32_t* v, std::uint32_t* out, int n) {
#ifdef D3D9_HAVE_AVX2_PATH
    if (vector_paths()) {
        fetch_linear_avx2<kWrapU, kWrapV>(t, u, v, out, n);
        return;
    }
#endif
    fetch_linear_scalar<kWrapU, kWrapV>(t, u, v, out, 0, n);
}

using FetchFn = void (*)(const Sampler&, const std::int32_t*, const std::int32_t*, std::uint32_t*, int);

template <bool kWrapU, bool kWrapV>
FetchFn pick_fetch(bool linear) {
    return linear ? fetch_linear<kWrapU, kWrapV> : fetch_point<kWrapU, kWrapV>;
}

#ifdef D3D9_HAVE_AVX2_PATH

// mul8 on 16-bit lanes: (t + (t >> 8)) >> 8 is (t * 257) >> 16 for every 16-bit t, one high product.
__attribute__((target("avx2"))) inline __m256i mul8x(__m256i x, __m256i y) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// Each pixel's alpha in the four lanes of its channels.
__attribute__((target("avx2"))) inline __m256i alpha_lanes(__m256i x) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xFF), 0xFF);
}

// A per-pixel weight (0..255 in each 32-bit word) in the lanes of the low and high unpacked halves.
__attribute__((target("avx2"))) inline void weight_lanes(__m256i k, __m256i& lo, __m256i& hi) {
    const __m256i k2 = _mm256_or_si256(k, _mm256_slli_epi32(k, 16));
    lo = _mm256_unpacklo_epi32(k2, k2);
    hi = _mm256_unpackhi_epi32(k2, k2);
}
#endif

// ---------------------------------------------------------------- stage ops

template <class F>
D3D9_WIDE_LOOP void channel_op(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t* out, int n,
                               std::uint32_t mask, F f) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t x = a[i], y = b[i];
        const std::uint32_t r =
            pack(f(ch(x, 24), ch(y, 24)), f(ch(x, 16), ch(y, 16)), f(ch(x, 8), ch(y, 8)), f(ch(x, 0), ch(y, 0)));
        out[i] = (r & mask) | (out[i] & ~mask);
    }
}

#ifdef D3D9_HAVE_AVX2_PATH
__attribute__((target("avx2"))) int modulate_avx2(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t* out,
                                                  int n, std::uint32_t mask) {
    const __m256i zero = _mm256_setzero_si256(), m = _mm256_set1_epi32(int(mask));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        const __m256i lo = mul8x(_mm256_unpacklo_epi8(x, zero), _mm256_unpacklo_epi8(y, zero));
        const __m256i hi = mul8x(_mm256_unpackhi_epi8(x, zero), _mm256_unpackhi_epi8(y, zero));
        const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_blendv_epi8(o, _mm256_packus_epi16(lo, hi), m));
    }
    return i;
}
#endif

D3D9_WIDE_LOOP void select_op(const std::uint32_t* a, std::uint32_t* out, int n, std::uint32_t mask) {
    for (int i = 0; i < n; ++i) out[i] = (a[i] & mask) | (out[i] & ~mask);
}

void stage_op(std::uint32_t op, const std::uint32_t* a, const std::uint32_t* b, std::uint32_t* out, int n,
              std::uint32_t mask) {
    switch (op) {
    case kTopSelectArg1: select_op(a, out, n, mask); break;
    case kTopSelectArg2: select_op(b, out, n, mask); break;
    case kTopModulate: {
        int done = 0;
#ifdef D3D9_HAVE_AVX2_PATH
        if (vector_paths()) done = modulate_avx2(a, b, out, n, mask);
#endif
        channel_op(a + done, b + done, out + done, n - done, mask,
                   [](std::uint32_t x, std::uint32_t y) { return mul8(x, y); });
        break;
    }
    case kTopModulate2x:
        channel_op(a, b, out, n, mask, [](std::uint32_t x, std::uint32_t y) { return std::min(255u, 2 * mul8(x, y)); });
        break;
    case kTopModulate4x:
        channel_op(a, b, out, n, mask, [](std::uint32_t x, std::uint32_t y) { return std::min(255u, 4 * mul8(x, y)); });
        break;
    case kTopAdd:
        channel_op(a, b, out, n, mask, [](std::uint32_t x, std::uint32_t y) { return std::min(255u, x + y); });
        break;
    case kTopAddSigned:
        channel_op(a, b, out, n, mask, [](std::uint32_t x, std::uint32_t y) { return sat(std::int32_t(x + y) - 128); });
        break;
    case kTopAddSigned2x:
        channel_op(a, b, out, n, mask,
                   [](std::uint32_t x, std::uint32_t y) { return sat(2 * (std::int32_t(x + y) - 128)); });
        break;
    case kTopSubtract:
        channel_op(a, b, out, n, mask,
                   [](std::uint32_t x, std::uint32_t y) { return sat(std::int32_t(x) - std::int32_t(y)); });
        break;
    default:  // an unknown op passes the current value on
        break;
    }
}

// ---------------------------------------------------------------- blending

inline std::uint32_t factor(std::uint32_t code, std::uint32_t s, std::uint32_t d, std::uint32_t sa, std::uint32_t da) {
    switch (code) {
    case kBlendZero: return 0;
    case kBlendOne: return 255;
    case kBlendSrcColor: return s;
    case kBlendInvSrcColor: return 255 - s;
    case kBlendSrcAlpha: return sa;
    case kBlendInvSrcAlpha: return 255 - sa;
    case kBlendDestAlpha: return da;
    case kBlendInvDestAlpha: return 255 - da;
    case kBlendDestColor: return d;
    case kBlendInvDestColor: return 255 - d;
    default: return 255;
    }
}

inline std::uint32_t blend_channel(std::uint32_t s, std::uint32_t d, std::uint32_t sa, std::uint32_t da,
                                   std::uint32_t fs_code, std::uint32_t fd_code, std::uint32_t op) {
    const std::int32_t x = std::int32_t(mul8(s, factor(fs_code, s, d, sa, da)));
    const std::int32_t y = std::int32_t(mul8(d, factor(fd_code, s, d, sa, da)));
    switch (op) {
    case kOpSubtract: return sat(x - y);
    case kOpRevSubtract: return sat(y - x);
    case kOpMin: return std::min(s, d);
    case kOpMax: return std::max(s, d);
    default: return sat(x + y);
    }
}

enum ColorBlend { kCopy, kOver, kAdditive, kMultiply, kGenericColor };
enum AlphaBlend { kAlphaSame, kAlphaMax, kAlphaGeneric };

template <int kColor>
inline std::uint32_t blend_rgb(std::uint32_t s, std::uint32_t d, const DrawState& st) {
    const std::uint32_t sa = s >> 24;
    if constexpr (kColor == kCopy) {
        return s;
    } else if constexpr (kColor == kOver) {
        const std::uint32_t ia = 255 - sa;
        return pack(std::min(255u, mul8(sa, sa) + mul8(ch(d, 24), ia)),
                    std::min(255u, mul8(ch(s, 16), sa) + mul8(ch(d, 16), ia)),
                    std::min(255u, mul8(ch(s, 8), sa) + mul8(ch(d, 8), ia)),
                    std::min(255u, mul8(ch(s, 0), sa) + mul8(ch(d, 0), ia)));
    } else if constexpr (kColor == kAdditive) {
        return pack(std::min(255u, mul8(sa, sa) + ch(d, 24)), std::min(255u, mul8(ch(s, 16), sa) + ch(d, 16)),
                    std::min(255u, mul8(ch(s, 8), sa) + ch(d, 8)), std::min(255u, mul8(ch(s, 0), sa) + ch(d, 0)));
    } else if constexpr (kColor == kMultiply) {
        return pack(mul8(ch(d, 24), sa), mul8(ch(d, 16), ch(s, 16)), mul8(ch(d, 8), ch(s, 8)),
                    mul8(ch(d, 0), ch(s, 0)));
    } else {
        const std::uint32_t da = d >> 24;
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= blend_channel(ch(s, shift), ch(d, shift), sa, da, st.src_blend, st.dest_blend, st.blend_op) << shift;
        return out;
    }
}

#ifdef D3D9_HAVE_AVX2_PATH
// The over, additive and multiply blends of eight pixels, as blend_rgb computes them.
// The last group of a span may be short: the target is read and written through a lane mask
// there, never past the span (src and keep are whole groups).
template <int kColor, int kAlpha>
__attribute__((target("avx2"))) int blend_avx2(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* keep,
                                               int n) {
    const __m256i zero = _mm256_setzero_si256(), f255 = _mm256_set1_epi16(255);
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int i = 0;
    for (; i < n; i += 8) {
        const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
        const bool whole = i + 8 <= n;
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        std::int64_t k8;
        std::memcpy(&k8, keep + i, 8);
        const __m256i keep_mask = _mm256_cmpgt_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(k8)), zero);
        // Clear pixels blended over or added leave the target as it is (alpha too: the maximum of
        // zero and the target's is the target's).
        if constexpr (kColor == kOver || kColor == kAdditive)
            if (_mm256_testz_si256(s, _mm256_set1_epi32(int(0xFF000000u)))) continue;
        // Opaque pixels drawn over are the source itself (alpha too, in both alpha forms): a sky or
        // a meadow covering the screen neither reads the target nor computes the products.
        if constexpr (kColor == kOver) {
            if (_mm256_testc_si256(s, _mm256_set1_epi32(int(0xFF000000u)))) {
                if (whole && _mm256_movemask_epi8(keep_mask) == -1)
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
                else _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), _mm256_and_si256(keep_mask, inside), s);
                continue;
            }
        }
        const __m256i d = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i))
                                : _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), inside);
        const __m256i sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
        const __m256i dl = _mm256_unpacklo_epi8(d, zero), dh = _mm256_unpackhi_epi8(d, zero);
        __m256i rl, rh;
        if constexpr (kColor == kOver) {
            const __m256i al = alpha_lanes(sl), ah = alpha_lanes(sh);
            rl = _mm256_add_epi16(mul8x(sl, al), mul8x(dl, _mm256_sub_epi16(f255, al)));
            rh = _mm256_add_epi16(mul8x(sh, ah), mul8x(dh, _mm256_sub_epi16(f255, ah)));
        } else if constexpr (kColor == kAdditive) {
            rl = _mm256_add_epi16(mul8x(sl, alpha_lanes(sl)), dl);
            rh = _mm256_add_epi16(mul8x(sh, alpha_lanes(sh)), dh);
        } else {
            // Multiply: the destination's colour by the source's, its alpha by the source's alpha.
            rl = mul8x(dl, sl);
            rh = mul8x(dh, sh);
        }
        __m256i r = _mm256_packus_epi16(rl, rh);
        if constexpr (kAlpha == kAlphaMax)
            r = _mm256_or_si256(_mm256_and_si256(r, rgb), _mm256_andnot_si256(rgb, _mm256_max_epu8(s, d)));
        const __m256i out = _mm256_blendv_epi8(d, r, keep_mask);
        if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
        else _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), inside, out);
    }
    return n;
}
#endif

template <int kColor, int kAlpha>
D3D9_WIDE_LOOP void blend_span(const DrawState& st, std::uint32_t* dst, const std::uint32_t* src,
                               const std::uint8_t* keep, int n) {
    int i = 0;
#ifdef D3D9_HAVE_AVX2_PATH
    if constexpr ((kColor == kOver || kColor == kAdditive || kColor == kMultiply) && kAlpha != kAlphaGeneric)
        if (vector_paths()) i = blend_avx2<kColor, kAlpha>(dst, src, keep, n);
#endif
    for (; i < n; ++i) {
        const std::uint32_t d = dst[i], s = src[i];
        std::uint32_t r = blend_rgb<kColor>(s, d, st);
        if constexpr (kAlpha == kAlphaMax) {
            r = (r & 0xFFFFFFu) | (std::max(s >> 24, d >> 24) << 24);
        } else if constexpr (kAlpha == kAlphaGeneric) {
            r = (r & 0xFFFFFFu) | (blend_channel(s >> 24, d >> 24, s >> 24, d >> 24, st.src_blend_alpha,
                                                 st.dest_blend_alpha, st.blend_op_alpha)
                                   << 24);
        }
        dst[i] = keep[i] ? r : d;
    }
}

using BlendFn = void (*)(const DrawState&, std::uint32_t*, const std::uint32_t*, const std::uint8_t*, int);

template <int kColor>
BlendFn pick_alpha(int alpha) {
    switch (alpha) {
    case kAlphaMax: return blend_span<kColor, kAlphaMax>;
    case kAlphaGeneric: return blend_span<kColor, kAlphaGeneric>;
    default: return blend_span<kColor, kAlphaSame>;
    }
}

BlendFn pick_blend(const DrawState& st) {
    if (!st.blend) return blend_span<kCopy, kAlphaSame>;
    int color = kGenericColor;
    if (st.blend_op == kOpAdd) {
        if (st.src_blend == kBlendSrcAlpha && st.dest_blend == kBlendInvSrcAlpha) color = kOver;
        else if (st.src_blend == kBlendSrcAlpha && st.dest_blend == kBlendOne) color = kAdditive;
        else if (st.src_blend == kBlendZero && st.dest_blend == kBlendSrcColor) color = kMultiply;
        else if (st.src_blend == kBlendOne && st.dest_blend == kBlendZero) color = kCopy;
    }
    int alpha = kAlphaSame;
    if (st.separate_alpha) alpha = st.blend_op_alpha == kOpMax ? kAlphaMax : kAlphaGeneric;
    // Copy and generic colour forms compute alpha with the colour factors; a separate alpha needs
    // its own pass.
    if (color == kCopy && alpha != kAlphaSame) color = kGenericColor;
    switch (color) {
    case kCopy: return blend_span<kCopy, kAlphaSame>;
    case kOver: return pick_alpha<kOver>(alpha);
    case kAdditive: return pick_alpha<kAdditive>(alpha);
    case kMultiply: return pick_alpha<kMultiply>(alpha);
    default: return pick_alpha<kGenericColor>(alpha);
    }
}

// ---------------------------------------------------------------- the chunk pipeline

struct Pipeline;
struct TriangleSetup;
// A whole span in one pass, every step in registers; false where it leaves the span to the chunks.
using FusedSpanFn = bool (*)(const Pipeline&, const TriangleSetup&, int y, int xs, int xe, int from, int to);

struct Pipeline {
    const DrawState* st = nullptr;
    FusedSpanFn fused = nullptr;
    // What the fused form needs beyond the state: the bytes stage 1 passes on (set in its texel
    // word), the alpha reference and whether any pixel is dropped by the test.
    std::uint32_t pass1 = 0;
    bool alpha_test = false;
    Sampler sampler[2];
    FetchFn fetch[2] = {nullptr, nullptr};
    BlendFn blend = nullptr;
    std::uint32_t tfactor[kChunk];
    // What a stage without a texture reads as its texture: opaque white.
    std::uint32_t white[kChunk];
};

struct Chunk {
    std::int32_t u[2][kChunk], v[2][kChunk];
    std::uint32_t tex[2][kChunk];
    std::uint32_t diffuse[kChunk];
    std::uint32_t fog[kChunk];
    std::uint32_t color[kChunk];
    std::uint8_t keep[kChunk];
    // The diffuse colour is the same opaque white at every pixel of the chunk.
    bool diffuse_white = false;
};

FusedSpanFn pick_fused(Pipeline& p, const DrawState& st);

void setup_pipeline(Pipeline& p, const DrawState& st) {
    p.st = &st;
    for (int s = 0; s < st.stage_count; ++s) {
        const StageSetup& stage = st.stage[s];
        if (!stage.textured) continue;
        Sampler& t = p.sampler[s];
        t.texels = stage.texture.texels;
        t.width = stage.texture.width;
        t.height = stage.texture.height;
        t.pitch = stage.texture.pitch;
        t.u = Axis{t.width, stage.address_u == kAddressWrap, (t.width & (t.width - 1)) == 0};
        t.v = Axis{t.height, stage.address_v == kAddressWrap, (t.height & (t.height - 1)) == 0};
        if (t.u.wrap)
            p.fetch[s] = t.v.wrap ? pick_fetch<true, true>(stage.linear) : pick_fetch<true, false>(stage.linear);
        else p.fetch[s] = t.v.wrap ? pick_fetch<false, true>(stage.linear) : pick_fetch<false, false>(stage.linear);
    }
    p.blend = pick_blend(st);
    p.fused = pick_fused(p, st);
    std::fill(p.tfactor, p.tfactor + kChunk, st.texture_factor);
    std::fill(p.white, p.white + kChunk, 0xFFFFFFFFu);
}

const std::uint32_t* argument(const Pipeline& p, Chunk& c, int stage, std::uint32_t arg) {
    switch (arg & 0xF) {
    case kTaDiffuse: return c.diffuse;
    case kTaCurrent: return stage == 0 ? c.diffuse : c.color;
    case kTaTexture: return p.fetch[stage] ? c.tex[stage] : p.white;
    case kTaTFactor: return p.tfactor;
    default: return c.diffuse;
    }
}

#ifdef D3D9_HAVE_AVX2_PATH
// The colour's red, green and blue moved towards the fog colour; alpha stays.
__attribute__((target("avx2"))) int fog_avx2(std::uint32_t* color, const std::uint32_t* fog, std::uint32_t fc, int n) {
    const __m256i zero = _mm256_setzero_si256(), f255 = _mm256_set1_epi16(255);
    const __m256i fogc = _mm256_set1_epi32(int(fc));
    const __m256i fl = _mm256_unpacklo_epi8(fogc, zero), fh = _mm256_unpackhi_epi8(fogc, zero);
    const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(color + i));
        __m256i kl, kh;
        weight_lanes(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(fog + i)), kl, kh);
        const __m256i lo =
            _mm256_add_epi16(mul8x(_mm256_unpacklo_epi8(x, zero), kl), mul8x(fl, _mm256_sub_epi16(f255, kl)));
        const __m256i hi =
            _mm256_add_epi16(mul8x(_mm256_unpackhi_epi8(x, zero), kh), mul8x(fh, _mm256_sub_epi16(f255, kh)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(color + i),
                            _mm256_blendv_epi8(_mm256_packus_epi16(lo, hi), x, alpha));
    }
    return i;
}
#endif

// keep[i]: pixel i passes the alpha test.
template <class Pass>
D3D9_WIDE_LOOP void alpha_test(const std::uint32_t* color, std::uint8_t* keep, int n, Pass pass) {
    for (int i = 0; i < n; ++i) keep[i] = pass(color[i] >> 24);
}

// A chunk's words copied by a loop the compiler keeps inline: a call to memmove would reach
// AddressSanitizer's interceptor in the sanitizer build, which checks both ranges and copies a
// byte at a time (a tenth of a scenario's time there).
inline void copy_words(const std::uint32_t* from, std::uint32_t* to, int n) {
    for (int i = 0; i < n; ++i) to[i] = from[i];
}

// Colours of the n pixels of the chunk, with the alpha-test result in keep.
void shade(const Pipeline& p, Chunk& c, int n) {
    const DrawState& st = *p.st;
    for (int s = 0; s < st.stage_count; ++s)
        if (p.fetch[s]) p.fetch[s](p.sampler[s], c.u[s], c.v[s], c.tex[s], n);

    if (st.stage_count == 0) copy_words(c.diffuse, c.color, n);
    for (int s = 0; s < st.stage_count; ++s) {
        const StageSetup& stage = st.stage[s];
        // A modulation by opaque white is a copy: the common image draw skips its multiplies.
        if (c.diffuse_white && stage.color_op == kTopModulate && stage.alpha_op == kTopModulate &&
            stage.color_arg1 == stage.alpha_arg1 && stage.color_arg2 == stage.alpha_arg2) {
            const std::uint32_t* x = argument(p, c, s, stage.color_arg1);
            const std::uint32_t* y = argument(p, c, s, stage.color_arg2);
            if (x == c.diffuse || y == c.diffuse) {
                const std::uint32_t* other = x == c.diffuse ? y : x;
                if (other != c.color) copy_words(other, c.color, n);
                continue;
            }
        }
        const std::uint32_t* x = argument(p, c, s, stage.color_arg1);
        const std::uint32_t* y = argument(p, c, s, stage.color_arg2);
        // The alpha op reads and writes only alpha, the colour op only colour: the same op over the
        // same arguments is one pass over whole words.
        if (stage.alpha_op == stage.color_op && stage.alpha_arg1 == stage.color_arg1 &&
            stage.alpha_arg2 == stage.color_arg2) {
            stage_op(stage.color_op, x, y, c.color, n, 0xFFFFFFFFu);
            continue;
        }
        if (s == 0) copy_words(c.diffuse, c.color, n);
        stage_op(stage.color_op, x, y, c.color, n, 0x00FFFFFFu);
        // A disabled alpha op passes the current alpha on, as does selecting the current value.
        const std::uint32_t* alpha_arg = stage.alpha_op == kTopSelectArg1   ? argument(p, c, s, stage.alpha_arg1)
                                         : stage.alpha_op == kTopSelectArg2 ? argument(p, c, s, stage.alpha_arg2)
                                                                            : nullptr;
        if (stage.alpha_op != kTopDisable && !(alpha_arg && alpha_arg == c.color))
            stage_op(stage.alpha_op, argument(p, c, s, stage.alpha_arg1), argument(p, c, s, stage.alpha_arg2), c.color,
                     n, 0xFF000000u);
    }

    if (st.fog) {
        const std::uint32_t fc = st.fog_color;
        int i = 0;
#ifdef D3D9_HAVE_AVX2_PATH
        if (vector_paths()) i = fog_avx2(c.color, c.fog, fc, n);
#endif
        for (; i < n; ++i) {
            const std::uint32_t k = c.fog[i], x = c.color[i], ik = 255 - k;
            c.color[i] = (x & 0xFF000000u) | (std::min(255u, mul8(ch(x, 16), k) + mul8(ch(fc, 16), ik)) << 16) |
                         (std::min(255u, mul8(ch(x, 8), k) + mul8(ch(fc, 8), ik)) << 8) |
                         std::min(255u, mul8(ch(x, 0), k) + mul8(ch(fc, 0), ik));
        }
    }

    if (st.alpha_test) {
        const std::uint32_t ref = st.alpha_ref & 255u;
        switch (st.alpha_func) {
        case kCmpNever: std::fill(c.keep, c.keep + n, std::uint8_t(0)); break;
        case kCmpLess: alpha_test(c.color, c.keep, n, [ref](std::uint32_t a) { return a < ref; }); break;
        case kCmpEqual: alpha_test(c.color, c.keep, n, [ref](std::uint32_t a) { return a == ref; }); break;
        case kCmpLessEqual: alpha_test(c.color, c.keep, n, [ref](std::uint32_t a) { return a <= ref; }); break;
        case kCmpGreater: alpha_test(c.color, c.keep, n, [ref](std::uint32_t a) { return a > ref; }); break;
        case kCmpNotEqual: alpha_test(c.color, c.keep, n, [ref](std::uint32_t a) { return a != ref; }); break;
        case kCmpGreaterEqual: alpha_test(c.color, c.keep, n, [ref](std::uint32_t a) { return a >= ref; }); break;
        default: std::fill(c.keep, c.keep + n, std::uint8_t(1)); break;
        }
    } else {
        std::fill(c.keep, c.keep + n, std::uint8_t(1));
    }
}

// ---------------------------------------------------------------- triangles

struct Plane {
    double a = 0, dx = 0, dy = 0;  // value at (x0, y0) and its steps
    double at(double x, double y, double x0, double y0) const { return a + dx * (x - x0) + dy * (y - y0); }
};

Plane make_plane(double fa, double fb, double fc, const RVertex& a, const RVertex& b, const RVertex& c, double det) {
    Plane p;
    p.a = fa;
    p.dx = ((fb - fa) * (double(c.y) - a.y) - (fc - fa) * (double(b.y) - a.y)) / det;
    p.dy = ((fc - fa) * (double(b.x) - a.x) - (fb - fa) * (double(c.x) - a.x)) / det;
    return p;
}

struct TriangleSetup {
    bool perspective = false;
    Plane u[2], v[2], w;                          // with perspective: u·rhw, v·rhw and rhw
    std::int64_t du[2] = {0, 0}, dv[2] = {0, 0};  // affine steps along a row, 16.16
    bool gouraud = false;
    std::uint32_t flat_diffuse = 0;
    Plane diffuse[4];                     // a, r, g, b
    std::int32_t dcol[4] = {0, 0, 0, 0};  // their steps along a row, 16.16
    bool fog_varies = false;
    std::uint32_t flat_fog = 255;
    Plane fog;
    std::int32_t dfog = 0;  // its step along a row, 16.16 of 1/255
    double x0 = 0, y0 = 0;
};

inline std::uint32_t fog_byte(float f) {
    const float v = f * 255.0f + 0.5f;
    return v <= 0 ? 0u : v >= 255 ? 255u : std::uint32_t(v);
}

// The Gouraud colours of n pixels from 16.16 channel values (a, r, g, b) and their steps.
D3D9_WIDE_LOOP void gouraud_line(const std::int32_t* col, const std::int32_t* dcol, int n, std::uint32_t* out) {
    const std::int32_t a = col[0], r = col[1], g = col[2], b = col[3];
    const std::int32_t da = dcol[0], dr = dcol[1], dg = dcol[2], db = dcol[3];
    for (int i = 0; i < n; ++i)
        out[i] =
            pack(sat((a + da * i) >> 16), sat((r + dr * i) >> 16), sat((g + dg * i) >> 16), sat((b + db * i) >> 16));
}

// Fog weights of n pixels from a 16.16 value (in units of 1/255) and its step.
D3D9_WIDE_LOOP void fog_line(std::int32_t fog, std::int32_t dfog, int n, std::uint32_t* out) {
    for (int i = 0; i < n; ++i) out[i] = sat((fog + dfog * i) >> 16);
}

// Lanes [n, to) of a chunk array repeat lane n - 1: the stages then work whole groups of eight
// pixels over values they can always take (the extra lanes are never written to the target).
template <class T>
inline void pad_lanes(T* values, int n, int to) {
    for (int i = n; i < to; ++i) values[i] = values[n - 1];
}

// The span [xs, xe) of row y, written in [from, to) only: values step from xs as in a whole span.
void fill_span(const Pipeline& p, const TriangleSetup& t, int y, int xs, int xe, int from, int to) {
    const DrawState& st = *p.st;
    Chunk c;
    const double fy = y;
    std::uint32_t* row = st.target + std::int64_t(y) * st.target_pitch;

    // Affine coordinates step in fixed point across the whole span.
    std::int64_t u[2] = {0, 0}, v[2] = {0, 0};
    if (!t.perspective) {
        for (int s = 0; s < st.stage_count; ++s) {
            if (!p.fetch[s]) continue;
            u[s] = to_fixed(t.u[s].at(xs, fy, t.x0, t.y0));
            v[s] = to_fixed(t.v[s].at(xs, fy, t.x0, t.y0));
        }
    }
    std::int32_t col[4] = {0, 0, 0, 0};
    if (t.gouraud) {
        for (int k = 0; k < 4; ++k)
            col[k] =
                std::int32_t(round_half_away(std::clamp(t.diffuse[k].at(xs, fy, t.x0, t.y0), -1.0, 256.0) * 65536));
    }
    std::int32_t fog = 0;
    if (t.fog_varies)
        fog = std::int32_t(round_half_away(std::clamp(t.fog.at(xs, fy, t.x0, t.y0), -1.0, 2.0) * 255 * 65536));

    // Whole chunks before the part are stepped over in the same fixed-point steps.
    const int first = xs + (from - xs) / kChunk * kChunk;
    if (const std::int64_t skipped = first - xs; skipped > 0) {
        if (!t.perspective)
            for (int s = 0; s < st.stage_count; ++s) {
                u[s] += t.du[s] * skipped;
                v[s] += t.dv[s] * skipped;
            }
        if (t.gouraud)
            for (int j = 0; j < 4; ++j) col[j] += std::int32_t(std::uint32_t(t.dcol[j]) * std::uint32_t(skipped));
        if (t.fog_varies) fog += std::int32_t(std::uint32_t(t.dfog) * std::uint32_t(skipped));
    }
    for (int x = first; x < to; x += kChunk) {
        const int n = std::min(kChunk, xe - x);
        const int lanes = (n + 7) & ~7;  // kChunk is a whole number of groups
        for (int s = 0; s < st.stage_count; ++s) {
            if (!p.fetch[s]) continue;
            if (!t.perspective) {
                axis_line(p.sampler[s].u, u[s], t.du[s], n, c.u[s]);
                axis_line(p.sampler[s].v, v[s], t.dv[s], n, c.v[s]);
                u[s] += t.du[s] * n;
                v[s] += t.dv[s] * n;
            } else {
                // Exact at every kPerspectiveStep pixels, linear between.
                for (int i0 = 0; i0 < n; i0 += kPerspectiveStep) {
                    const int m = std::min(kPerspectiveStep, n - i0);
                    const double xa = x + i0, xb = xa + m;
                    const double wa = t.w.at(xa, fy, t.x0, t.y0), wb = t.w.at(xb, fy, t.x0, t.y0);
                    const double ia = wa != 0 ? 1.0 / wa : 0, ib = wb != 0 ? 1.0 / wb : 0;
                    const std::int64_t ua = to_fixed(t.u[s].at(xa, fy, t.x0, t.y0) * ia);
                    const std::int64_t ub = to_fixed(t.u[s].at(xb, fy, t.x0, t.y0) * ib);
                    const std::int64_t va = to_fixed(t.v[s].at(xa, fy, t.x0, t.y0) * ia);
                    const std::int64_t vb = to_fixed(t.v[s].at(xb, fy, t.x0, t.y0) * ib);
                    axis_line(p.sampler[s].u, ua, (ub - ua) / m, m, c.u[s] + i0);
                    axis_line(p.sampler[s].v, va, (vb - va) / m, m, c.v[s] + i0);
                }
            }
            pad_lanes(c.u[s], n, lanes);
            pad_lanes(c.v[s], n, lanes);
        }
        if (t.gouraud) {
            gouraud_line(col, t.dcol, lanes, c.diffuse);
            for (int j = 0; j < 4; ++j) col[j] += t.dcol[j] * n;
            c.diffuse_white = false;
        } else {
            std::fill(c.diffuse, c.diffuse + lanes, t.flat_diffuse);
            c.diffuse_white = t.flat_diffuse == 0xFFFFFFFFu;
        }
        if (st.fog) {
            if (t.fog_varies) {
                fog_line(fog, t.dfog, lanes, c.fog);
                fog += t.dfog * n;
            } else {
                std::fill(c.fog, c.fog + lanes, t.flat_fog);
            }
        }
        shade(p, c, lanes);
        const int a = std::max(x, from), b = std::min(x + n, to);
        p.blend(st, row + a, c.color + (a - x), c.keep + (a - x), b - a);
    }
}

// ---------------------------------------------------------------- fused spans

#ifdef D3D9_HAVE_AVX2_PATH

// The states the game draws its sprites with, each span in one pass of eight pixels a step with
// every value in registers: stage 0 modulates a clamped texture by the diffuse colour, an
// optional stage 1 modulates the colour, the alpha or both by a second clamped texture (or
// passes them on), then fog of one weight, alpha test above a reference and an over, additive or opaque write.
// The words are those of the chunk pipeline: the same operations in the same order.
enum FusedFetch { kFetchNone, kFetchPoint, kFetchLinear };

// Eight point samples of a clamped texture at normalised 16.16 positions.
__attribute__((target("avx2"))) inline __m256i point8(const Sampler& t, __m256i u, __m256i v) {
    const __m256i x = address8<false>(_mm256_srai_epi32(u, 16), _mm256_set1_epi32(t.width));
    const __m256i y = address8<false>(_mm256_srai_epi32(v, 16), _mm256_set1_epi32(t.height));
    const int* base = reinterpret_cast<const int*>(t.texels);
    const std::int32_t row = _mm256_extract_epi32(y, 0);
    const int a0 = _mm256_extract_epi32(x, 0), a7 = _mm256_extract_epi32(x, 7);
    const int first = std::min(a0, a7);
    const __m256i spread = _mm256_sub_epi32(x, _mm256_set1_epi32(first));
    // Texels of one row within eight of each other: one load, spread.
    if (first + 8 <= t.width && _mm256_movemask_epi8(_mm256_cmpeq_epi32(y, _mm256_set1_epi32(row))) == -1 &&
        _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpgt_epi32(spread, _mm256_set1_epi32(7)),
                                             _mm256_cmpgt_epi32(_mm256_setzero_si256(), spread))) == 0)
        return _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + row * t.pitch + first)), spread);
    return _mm256_i32gather_epi32(base, _mm256_add_epi32(_mm256_mullo_epi32(y, _mm256_set1_epi32(t.pitch)), x), 4);
}

template <int kFetch>
__attribute__((target("avx2"))) inline __m256i fetch8(const Sampler& t, __m256i u, __m256i v) {
    if constexpr (kFetch == kFetchLinear) return linear8<false, false>(t, u, v);
    return point8(t, u, v);
}

// mul8 of two words' channels, in the unpacked halves.
__attribute__((target("avx2"))) inline void modulate8(__m256i& lo, __m256i& hi, __m256i x) {
    const __m256i zero = _mm256_setzero_si256();
    lo = mul8x(lo, _mm256_unpacklo_epi8(x, zero));
    hi = mul8x(hi, _mm256_unpackhi_epi8(x, zero));
}

// sat(c >> 16) of eight 16.16 values.
__attribute__((target("avx2"))) inline __m256i sat16(__m256i c) {
    return _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(c, 16), _mm256_setzero_si256()), _mm256_set1_epi32(255));
}

// The Gouraud colours of eight pixels from 16.16 channel values (a, r, g, b).
__attribute__((target("avx2"))) inline __m256i gouraud8(const __m256i* col) {
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(sat16(col[0]), 24), _mm256_slli_epi32(sat16(col[1]), 16)),
                           _mm256_or_si256(_mm256_slli_epi32(sat16(col[2]), 8), sat16(col[3])));
}

// A stage's coordinate for eight pixels held as the clamp form of axis_line holds it.
__attribute__((target("avx2"))) inline __m256i clamp_axis(__m256i c, __m256i lo, __m256i hi) {
    return _mm256_min_epi32(_mm256_max_epi32(c, lo), hi);
}

template <int kFetch0, int kFetch1, int kColor>
__attribute__((target("avx2"))) bool fused_span(const Pipeline& p, const TriangleSetup& t, int y, int xs, int xe,
                                                int from, int to) {
    // Affine triangles only; fog then varies only where the device was given its own distances.
    if (t.perspective || (p.st->fog && t.fog_varies)) return false;
    const DrawState& st = *p.st;
    // The whole span decides the path, the part is stepped to in whole fixed-point steps.
    const std::int64_t skipped = from - xs;
    const int n = to - from;
    const double fy = y;
    constexpr int kStages = kFetch1 == kFetchNone ? 1 : 2;
    // Coordinates step in 32 bits where the span's (and its last group's) stay well inside them;
    // clamped per pixel as axis_line clamps them.
    __m256i u[2], v[2], du8[2], dv8[2], lo[2][2], hi[2][2];
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const std::int64_t reach = xe - xs + 7;
    for (int s = 0; s < kStages; ++s) {
        const std::int64_t start_u = to_fixed(t.u[s].at(xs, fy, t.x0, t.y0));
        const std::int64_t start_v = to_fixed(t.v[s].at(xs, fy, t.x0, t.y0));
        const std::int64_t limit = std::int64_t{1} << 30;
        for (const std::int64_t c : {start_u, start_v, start_u + t.du[s] * reach, start_v + t.dv[s] * reach})
            if (c <= -limit || c >= limit) return false;
        const std::int64_t u0 = start_u + t.du[s] * skipped, v0 = start_v + t.dv[s] * skipped;
        if (t.du[s] <= -limit / 8 || t.du[s] >= limit / 8 || t.dv[s] <= -limit / 8 || t.dv[s] >= limit / 8)
            return false;
        const std::int32_t du = std::int32_t(t.du[s]), dv = std::int32_t(t.dv[s]);
        u[s] = _mm256_add_epi32(_mm256_set1_epi32(std::int32_t(u0)), _mm256_mullo_epi32(_mm256_set1_epi32(du), lane));
        v[s] = _mm256_add_epi32(_mm256_set1_epi32(std::int32_t(v0)), _mm256_mullo_epi32(_mm256_set1_epi32(dv), lane));
        du8[s] = _mm256_set1_epi32(du * 8);
        dv8[s] = _mm256_set1_epi32(dv * 8);
        const Sampler& sm = p.sampler[s];
        lo[s][0] = lo[s][1] = _mm256_set1_epi32(-65536);
        hi[s][0] = _mm256_set1_epi32((sm.width + 1) << 16);
        hi[s][1] = _mm256_set1_epi32((sm.height + 1) << 16);
    }
    // Gouraud channels in 16.16 as fill_span starts them, eight lanes apart.
    __m256i col[4], dcol8[4];
    const __m256i flat = _mm256_set1_epi32(int(t.flat_diffuse));
    if (t.gouraud) {
        for (int k = 0; k < 4; ++k) {
            const std::int32_t c0 =
                std::int32_t(std::uint32_t(std::int32_t(round_half_away(
                                 std::clamp(t.diffuse[k].at(xs, fy, t.x0, t.y0), -1.0, 256.0) * 65536))) +
                             std::uint32_t(t.dcol[k]) * std::uint32_t(skipped));
            col[k] = _mm256_add_epi32(_mm256_set1_epi32(c0), _mm256_mullo_epi32(_mm256_set1_epi32(t.dcol[k]), lane));
            dcol8[k] = _mm256_set1_epi32(std::int32_t(std::uint32_t(t.dcol[k]) * 8u));
        }
    }
    const bool fog_on = st.fog;
    __m256i kl, kh;  // the fog weight in the channels' lanes
    weight_lanes(_mm256_set1_epi32(int(t.flat_fog)), kl, kh);
    const __m256i zero = _mm256_setzero_si256(), f255 = _mm256_set1_epi16(255);
    const __m256i fogc = _mm256_set1_epi32(int(st.fog_color));
    const __m256i fogl = _mm256_unpacklo_epi8(fogc, zero), fogh = _mm256_unpackhi_epi8(fogc, zero);
    const __m256i pass1 = _mm256_set1_epi32(int(p.pass1));
    const __m256i ref = _mm256_set1_epi32(int(st.alpha_ref & 255u));
    const bool alpha_test = p.alpha_test;
    std::uint32_t* row = st.target + std::int64_t(y) * st.target_pitch + from;
    if (y + 1 < st.clip_y1) {
        const char* next = reinterpret_cast<const char*>(row + st.target_pitch);
        for (std::int64_t k = 0; k < std::int64_t(n) * 4; k += 64) __builtin_prefetch(next + k, 1);
    }
    for (int i = 0; i < n; i += 8) {
        const __m256i t0 =
            fetch8<kFetch0>(p.sampler[0], clamp_axis(u[0], lo[0][0], hi[0][0]), clamp_axis(v[0], lo[0][1], hi[0][1]));
        __m256i cl = _mm256_unpacklo_epi8(t0, zero), chi = _mm256_unpackhi_epi8(t0, zero);
        modulate8(cl, chi, t.gouraud ? gouraud8(col) : flat);
        if constexpr (kStages == 2) {
            const __m256i t1 = fetch8<kFetch1>(p.sampler[1], clamp_axis(u[1], lo[1][0], hi[1][0]),
                                               clamp_axis(v[1], lo[1][1], hi[1][1]));
            modulate8(cl, chi, _mm256_or_si256(t1, pass1));
        }
        if (fog_on) {
            const __m256i fl = _mm256_add_epi16(mul8x(cl, kl), mul8x(fogl, _mm256_sub_epi16(f255, kl)));
            const __m256i fh = _mm256_add_epi16(mul8x(chi, kh), mul8x(fogh, _mm256_sub_epi16(f255, kh)));
            cl = _mm256_blend_epi16(fl, cl, 0x88);
            chi = _mm256_blend_epi16(fh, chi, 0x88);
        }
        const __m256i c = _mm256_packus_epi16(cl, chi);
        const __m256i keep = alpha_test ? _mm256_cmpgt_epi32(_mm256_srli_epi32(c, 24), ref) : _mm256_set1_epi32(-1);
        const bool whole = i + 8 <= n;
        const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
        // Blended over or added, eight clear pixels leave the target as it is and eight opaque
        // ones drawn over are the colour itself (the products give exactly that): a sprite's empty
        // corners and solid middle skip the blend.
        const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
        const bool clear = kColor != kCopy && _mm256_testz_si256(c, alpha);
        const bool opaque = kColor == kOver && _mm256_testc_si256(c, alpha);
        const __m256i d = clear || (!alpha_test && (opaque || kColor == kCopy)) ? c
                          : whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i))
                                  : _mm256_maskload_epi32(reinterpret_cast<const int*>(row + i), inside);
        __m256i r = c;
        if (kColor != kCopy && !clear && !opaque) {
            const __m256i dl = _mm256_unpacklo_epi8(d, zero), dh = _mm256_unpackhi_epi8(d, zero);
            const __m256i al = alpha_lanes(cl), ah = alpha_lanes(chi);
            if constexpr (kColor == kOver) {
                r = _mm256_packus_epi16(_mm256_add_epi16(mul8x(cl, al), mul8x(dl, _mm256_sub_epi16(f255, al))),
                                        _mm256_add_epi16(mul8x(chi, ah), mul8x(dh, _mm256_sub_epi16(f255, ah))));
            } else {
                r = _mm256_packus_epi16(_mm256_add_epi16(mul8x(cl, al), dl), _mm256_add_epi16(mul8x(chi, ah), dh));
            }
        }
        if (!clear) {
            const __m256i out = alpha_test ? _mm256_blendv_epi8(d, r, keep) : r;
            if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), out);
            else _mm256_maskstore_epi32(reinterpret_cast<int*>(row + i), inside, out);
        }
        for (int s = 0; s < kStages; ++s) {
            u[s] = _mm256_add_epi32(u[s], du8[s]);
            v[s] = _mm256_add_epi32(v[s], dv8[s]);
        }
        if (t.gouraud)
            for (int k = 0; k < 4; ++k) col[k] = _mm256_add_epi32(col[k], dcol8[k]);
    }
    return true;
}

template <int kFetch0, int kFetch1>
FusedSpanFn pick_fused_blend(int color) {
    switch (color) {
    case kOver: return fused_span<kFetch0, kFetch1, kOver>;
    case kAdditive: return fused_span<kFetch0, kFetch1, kAdditive>;
    default: return fused_span<kFetch0, kFetch1, kCopy>;
    }
}

template <int kFetch0>
FusedSpanFn pick_fused_stage1(int fetch1, int color) {
    switch (fetch1) {
    case kFetchPoint: return pick_fused_blend<kFetch0, kFetchPoint>(color);
    case kFetchLinear: return pick_fused_blend<kFetch0, kFetchLinear>(color);
    default: return pick_fused_blend<kFetch0, kFetchNone>(color);
    }
}

// Whether an op over the two arguments is a modulation of `x` by `y` (in either order).
bool modulates(std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2, std::uint32_t x, std::uint32_t y) {
    arg1 &= 0xF;
    arg2 &= 0xF;
    return op == kTopModulate && ((arg1 == x && arg2 == y) || (arg1 == y && arg2 == x));
}

// Whether an op of stage 1 passes the current value on.
bool passes(std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2) {
    return (op == kTopSelectArg1 && (arg1 & 0xF) == kTaCurrent) || (op == kTopSelectArg2 && (arg2 & 0xF) == kTaCurrent);
}

#endif

FusedSpanFn pick_fused(Pipeline& p, const DrawState& st) {
#ifdef D3D9_HAVE_AVX2_PATH
    if (!vector_paths() || st.stage_count < 1) return nullptr;
    auto clamped = [&](int s) {
        return p.fetch[s] && !p.sampler[s].u.wrap && !p.sampler[s].v.wrap && p.sampler[s].width <= 16384 &&
               p.sampler[s].height <= 16384;
    };
    // Stage 0: the texture by the diffuse colour (the current value of stage 0), colour and alpha.
    const StageSetup& s0 = st.stage[0];
    auto diffuse_mod = [](std::uint32_t op, std::uint32_t a1, std::uint32_t a2) {
        return modulates(op, a1, a2, kTaTexture, kTaDiffuse) || modulates(op, a1, a2, kTaTexture, kTaCurrent);
    };
    if (!clamped(0) || !diffuse_mod(s0.color_op, s0.color_arg1, s0.color_arg2) ||
        !diffuse_mod(s0.alpha_op, s0.alpha_arg1, s0.alpha_arg2))
        return nullptr;
    int fetch1 = kFetchNone;
    p.pass1 = 0;
    if (st.stage_count == 2) {
        // Stage 1: colour and alpha each modulated by its texture or passed on; a passed byte is
        // modulated by 255, which keeps it.
        const StageSetup& s1 = st.stage[1];
        if (!clamped(1)) return nullptr;
        if (passes(s1.color_op, s1.color_arg1, s1.color_arg2)) p.pass1 |= 0x00FFFFFFu;
        else if (!modulates(s1.color_op, s1.color_arg1, s1.color_arg2, kTaTexture, kTaCurrent)) return nullptr;
        if (s1.alpha_op == kTopDisable || passes(s1.alpha_op, s1.alpha_arg1, s1.alpha_arg2)) p.pass1 |= 0xFF000000u;
        else if (!modulates(s1.alpha_op, s1.alpha_arg1, s1.alpha_arg2, kTaTexture, kTaCurrent)) return nullptr;
        fetch1 = st.stage[1].linear ? kFetchLinear : kFetchPoint;
    }
    // Alpha test above a reference, or none; Always keeps every pixel as none does.
    p.alpha_test = st.alpha_test && st.alpha_func == kCmpGreater;
    if (st.alpha_test && st.alpha_func != kCmpGreater && st.alpha_func != kCmpAlways) return nullptr;
    int color = kCopy;
    if (st.blend) {
        if (st.separate_alpha || st.blend_op != kOpAdd || st.src_blend != kBlendSrcAlpha) return nullptr;
        if (st.dest_blend == kBlendInvSrcAlpha) color = kOver;
        else if (st.dest_blend == kBlendOne) color = kAdditive;
        else return nullptr;
    }
    return st.stage[0].linear ? pick_fused_stage1<kFetchLinear>(fetch1, color)
                              : pick_fused_stage1<kFetchPoint>(fetch1, color);
#else
    (void)p;
    (void)st;
    return nullptr;
#endif
}

// x where the edge from top to bottom (top.y < bottom.y) crosses the row y.
inline double edge_x(const RVertex& top, const RVertex& bottom, double y) {
    return double(top.x) + (y - double(top.y)) * (double(bottom.x) - top.x) / (double(bottom.y) - top.y);
}

inline int ceil_clamped(double v, int lo, int hi) {
    if (!(v > lo)) return lo;
    if (v >= hi) return hi;
    return int(std::ceil(v));
}

void draw_points(const DrawState& st, const RVertex* v, int count);

inline bool in_part(const DrawState& st, double x, double y) {
    return x >= st.part_x0 && x < st.part_x1 && y >= st.part_y0 && y < st.part_y1;
}

}  // namespace

void set_vector_paths(bool on) {
#ifdef D3D9_HAVE_AVX2_PATH
    vector_paths_enabled.store(on && __builtin_cpu_supports("avx2"));
#else
    (void)on;
#endif
}

bool vector_paths_on() {
#ifdef D3D9_HAVE_AVX2_PATH
    return vector_paths();
#else
    return false;
#endif
}

void draw_triangle(const DrawState& st, const RVertex& a, const RVertex& b, const RVertex& c) {
    const double det = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
    if (!(det != 0) || !std::isfinite(det)) return;
    // With y pointing down a positive determinant is a clockwise triangle on the screen.
    if (st.cull == kCullCcw && det < 0) return;
    if (st.cull == kCullCw && det > 0) return;
    if (st.fill == kFillWireframe) {
        draw_line(st, a, b);
        draw_line(st, b, c);
        draw_line(st, c, a);
        return;
    }
    if (st.fill == kFillPoint) {
        const RVertex pts[3] = {a, b, c};
        draw_points(st, pts, 3);
        return;
    }

    // Top to bottom, left first on a level: three compares and swaps, no call to the library's sort.
    const RVertex* v[3] = {&a, &b, &c};
    const auto above = [](const RVertex* p, const RVertex* q) { return p->y < q->y || (p->y == q->y && p->x < q->x); };
    if (above(v[1], v[0])) std::swap(v[0], v[1]);
    if (above(v[2], v[1])) std::swap(v[1], v[2]);
    if (above(v[1], v[0])) std::swap(v[0], v[1]);
    const RVertex &top = *v[0], &mid = *v[1], &bottom = *v[2];
    // Rows are worked out each on its own, so those outside the part are left out.
    const int y_begin = std::max(ceil_clamped(top.y, st.clip_y0, st.clip_y1), st.part_y0);
    const int y_end = std::min(ceil_clamped(bottom.y, st.clip_y0, st.clip_y1), st.part_y1);
    if (y_begin >= y_end) return;
    const double cross =
        (double(bottom.x) - top.x) * (double(mid.y) - top.y) - (double(bottom.y) - top.y) * (double(mid.x) - top.x);
    const bool short_left = cross > 0;

    Pipeline p;
    setup_pipeline(p, st);
    TriangleSetup t;
    t.x0 = a.x;
    t.y0 = a.y;
    t.perspective = !(a.rhw == b.rhw && b.rhw == c.rhw) && a.rhw > 0 && b.rhw > 0 && c.rhw > 0;
    for (int s = 0; s < st.stage_count; ++s) {
        if (!p.fetch[s]) continue;
        const double w = st.stage[s].texture.width, h = st.stage[s].texture.height;
        if (t.perspective) {
            t.u[s] = make_plane(a.tu[s] * w * a.rhw, b.tu[s] * w * b.rhw, c.tu[s] * w * c.rhw, a, b, c, det);
            t.v[s] = make_plane(a.tv[s] * h * a.rhw, b.tv[s] * h * b.rhw, c.tv[s] * h * c.rhw, a, b, c, det);
        } else {
            t.u[s] = make_plane(a.tu[s] * w, b.tu[s] * w, c.tu[s] * w, a, b, c, det);
            t.v[s] = make_plane(a.tv[s] * h, b.tv[s] * h, c.tv[s] * h, a, b, c, det);
        }
    }
    if (t.perspective) {
        t.w = make_plane(a.rhw, b.rhw, c.rhw, a, b, c, det);
    } else {
        for (int s = 0; s < st.stage_count; ++s) {
            t.du[s] = to_fixed(t.u[s].dx);
            t.dv[s] = to_fixed(t.v[s].dx);
        }
    }
    t.gouraud = !(a.diffuse == b.diffuse && b.diffuse == c.diffuse);
    t.flat_diffuse = a.diffuse;
    if (t.gouraud) {
        for (int k = 0; k < 4; ++k) {
            const int shift = 24 - 8 * k;
            t.diffuse[k] = make_plane(ch(a.diffuse, shift), ch(b.diffuse, shift), ch(c.diffuse, shift), a, b, c, det);
            t.dcol[k] = std::int32_t(round_half_away(std::clamp(t.diffuse[k].dx, -256.0, 256.0) * 65536));
        }
    }
    if (st.fog) {
        t.fog_varies = !(a.fog == b.fog && b.fog == c.fog);
        t.flat_fog = fog_byte(a.fog);
        if (t.fog_varies) {
            t.fog = make_plane(a.fog, b.fog, c.fog, a, b, c, det);
            t.dfog = std::int32_t(round_half_away(std::clamp(t.fog.dx, -2.0, 2.0) * 255 * 65536));
        }
    }

    for (int y = y_begin; y < y_end; ++y) {
        const double fy = y;
        const double xl = edge_x(top, bottom, fy);
        const double xs = fy < mid.y ? edge_x(top, mid, fy) : edge_x(mid, bottom, fy);
        const double left = short_left ? xs : xl, right = short_left ? xl : xs;
        const int x0 = ceil_clamped(left, st.clip_x0, st.clip_x1);
        const int x1 = ceil_clamped(right, st.clip_x0, st.clip_x1);
        const int from = std::max(x0, st.part_x0), to = std::min(x1, st.part_x1);
        if (from < to && !(p.fused && p.fused(p, t, y, x0, x1, from, to))) fill_span(p, t, y, x0, x1, from, to);
    }
}

namespace {

// Shades scattered pixels (lines and points): each has its own attributes.
void shade_pixels(const DrawState& st, const RVertex* pv, const int* px, const int* py, int n) {
    Pipeline p;
    setup_pipeline(p, st);
    Chunk c;
    c.diffuse_white = false;
    std::uint32_t dst[kChunk];
    for (int base = 0; base < n; base += kChunk) {
        const int m = std::min(kChunk, n - base);
        for (int i = 0; i < m; ++i) {
            const RVertex& v = pv[base + i];
            for (int s = 0; s < st.stage_count; ++s) {
                if (!p.fetch[s]) continue;
                c.u[s][i] = p.sampler[s].u.normalise(to_fixed(double(v.tu[s]) * st.stage[s].texture.width));
                c.v[s][i] = p.sampler[s].v.normalise(to_fixed(double(v.tv[s]) * st.stage[s].texture.height));
            }
            c.diffuse[i] = v.diffuse;
            c.fog[i] = fog_byte(v.fog);
            dst[i] = st.target[std::int64_t(py[base + i]) * st.target_pitch + px[base + i]];
        }
        shade(p, c, m);
        p.blend(st, dst, c.color, c.keep, m);
        for (int i = 0; i < m; ++i) st.target[std::int64_t(py[base + i]) * st.target_pitch + px[base + i]] = dst[i];
    }
}

RVertex lerp_vertex(const RVertex& a, const RVertex& b, float t) {
    RVertex r = a;
    r.x = a.x + (b.x - a.x) * t;
    r.y = a.y + (b.y - a.y) * t;
    for (int s = 0; s < 2; ++s) {
        r.tu[s] = a.tu[s] + (b.tu[s] - a.tu[s]) * t;
        r.tv[s] = a.tv[s] + (b.tv[s] - a.tv[s]) * t;
    }
    r.fog = a.fog + (b.fog - a.fog) * t;
    if (a.diffuse != b.diffuse) {
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const float ca = float(ch(a.diffuse, shift)), cb = float(ch(b.diffuse, shift));
            out |= std::uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
        }
        r.diffuse = out;
    }
    return r;
}

void draw_points(const DrawState& st, const RVertex* v, int count) {
    RVertex pv[3];
    int px[3], py[3], n = 0;
    for (int i = 0; i < count && i < 3; ++i) {
        const double x = std::floor(double(v[i].x) + 0.5), y = std::floor(double(v[i].y) + 0.5);
        if (x < st.clip_x0 || x >= st.clip_x1 || y < st.clip_y0 || y >= st.clip_y1 || !in_part(st, x, y)) continue;
        pv[n] = v[i];
        px[n] = int(x);
        py[n] = int(y);
        ++n;
    }
    if (n) shade_pixels(st, pv, px, py, n);
}

}  // namespace

void draw_line(const DrawState& st, const RVertex& a, const RVertex& b) {
    const double x0 = std::floor(double(a.x) + 0.5), y0 = std::floor(double(a.y) + 0.5);
    const double x1 = std::floor(double(b.x) + 0.5), y1 = std::floor(double(b.y) + 0.5);
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    const double dx = x1 - x0, dy = y1 - y0;
    const double steps = std::max(std::fabs(dx), std::fabs(dy));
    // The device clips to its guard band first, so a line has at most that many pixels.
    const int count = int(steps) + 1;
    RVertex pv[kChunk];
    int px[kChunk], py[kChunk], n = 0;
    for (int i = 0; i < count; ++i) {
        const double t = steps > 0 ? i / steps : 0;
        const double x = std::floor(x0 + dx * t + 0.5), y = std::floor(y0 + dy * t + 0.5);
        if (x < st.clip_x0 || x >= st.clip_x1 || y < st.clip_y0 || y >= st.clip_y1 || !in_part(st, x, y)) continue;
        pv[n] = lerp_vertex(a, b, float(t));
        px[n] = int(x);
        py[n] = int(y);
        if (++n == kChunk) {
            shade_pixels(st, pv, px, py, n);
            n = 0;
        }
    }
    if (n) shade_pixels(st, pv, px, py, n);
}

}  // namespace platform::d3d9::detail
