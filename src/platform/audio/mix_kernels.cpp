// The mixer's resampling loop, scalar and AVX2.
#include "platform/audio/mix_kernels.h"

#include <cstddef>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define AUDIO_HAVE_AVX2_MIX 1
#endif

namespace platform::audio::detail {

namespace {

template <int Channels>
void mix_frames(const std::int16_t* __restrict src, std::int32_t* __restrict acc, int count, std::uint64_t pos,
                std::uint64_t step, std::int32_t gl, std::int32_t gr) {
    for (int i = 0; i < count; ++i) {
        const std::size_t idx = static_cast<std::size_t>(pos >> 32) * Channels;
        const std::int32_t f = static_cast<std::int32_t>((pos >> 17) & 0x7FFF);
        const std::int32_t l0 = src[idx], l1 = src[idx + Channels];
        const std::int32_t r0 = src[idx + Channels - 1], r1 = src[idx + 2 * Channels - 1];
        const std::int32_t l = l0 + (((l1 - l0) * f) >> 15);
        const std::int32_t r = r0 + (((r1 - r0) * f) >> 15);
        acc[2 * i] += (l * gl) >> 15;
        acc[2 * i + 1] += (r * gr) >> 15;
        pos += step;
    }
}

#ifdef AUDIO_HAVE_AVX2_MIX

// Four frames a step. The frame pair (f, f + 1) of a voice is read with one 64-bit gather (a stereo
// pair is 8 bytes; a mono one 4, widened), its samples set side by side per channel, and
// l0 + ((l1 - l0) * f >> 15) formed with one multiply-add of (l0, l1) by (-f, f), which cannot
// overflow. Positions are 16.16 from the block's first frame: at most 256 frames of at most 23
// frames a step stay far below 2^16 frames.
template <int Channels>
__attribute__((target("avx2"))) void mix_frames_avx2(const std::int16_t* samples, std::int32_t* acc, int count,
                                                     std::uint64_t pos, std::uint64_t step, std::int32_t gl,
                                                     std::int32_t gr) {
    const std::uint64_t first = pos >> 32;
    const std::int16_t* base = samples + first * Channels;
    const std::uint32_t rel = static_cast<std::uint32_t>((pos - (first << 32)) >> 16);
    const std::uint32_t step16 = static_cast<std::uint32_t>(step >> 16);
    __m128i at = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(rel)),
                               _mm_mullo_epi32(_mm_set1_epi32(static_cast<int>(step16)), _mm_setr_epi32(0, 1, 2, 3)));
    const __m128i advance = _mm_set1_epi32(static_cast<int>(step16 * 4));
    const __m128i fraction = _mm_set1_epi32(0x7FFF);
    const __m256i gains = _mm256_setr_epi32(gl, gr, gl, gr, gl, gr, gl, gr);
    // Stereo (l0, r0, l1, r1) to (l0, l1, r0, r1); mono (s0, s1) is already a pair per channel.
    const __m256i pairs = _mm256_setr_epi8(0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15, 0, 1, 4, 5, 2, 3, 6, 7,
                                           8, 9, 12, 13, 10, 11, 14, 15);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i index = _mm_srli_epi32(at, 16);
        const __m128i f = _mm_and_si128(_mm_srli_epi32(at, 1), fraction);
        // (-f, f) in the two 16-bit halves of each frame's dword, the dword twice per frame.
        const __m128i weights = _mm_or_si128(
            _mm_slli_epi32(f, 16), _mm_and_si128(_mm_sub_epi32(_mm_setzero_si128(), f), _mm_set1_epi32(0xFFFF)));
        const __m256i w = _mm256_shuffle_epi32(_mm256_cvtepu32_epi64(weights), 0xA0);
        __m256i s;
        if constexpr (Channels == 2) {
            s = _mm256_shuffle_epi8(_mm256_i32gather_epi64(reinterpret_cast<const long long*>(base), index, 4), pairs);
        } else {
            const __m128i two = _mm_i32gather_epi32(reinterpret_cast<const int*>(base), index, 2);
            s = _mm256_shuffle_epi32(_mm256_cvtepu32_epi64(two), 0xA0);
        }
        // Per frame: (l0 | l1 << 16, r0 | r1 << 16), mono (s0 | s1 << 16) twice.
        const __m256i start = _mm256_srai_epi32(_mm256_slli_epi32(s, 16), 16);
        const __m256i value = _mm256_add_epi32(start, _mm256_srai_epi32(_mm256_madd_epi16(s, w), 15));
        const __m256i scaled = _mm256_srai_epi32(_mm256_mullo_epi32(value, gains), 15);
        __m256i* out = reinterpret_cast<__m256i*>(acc + 2 * i);
        _mm256_storeu_si256(out, _mm256_add_epi32(_mm256_loadu_si256(out), scaled));
        at = _mm_add_epi32(at, advance);
    }
    if (i < count)
        mix_frames<Channels>(samples, acc + 2 * i, count - i, pos + static_cast<std::uint64_t>(i) * step, step, gl, gr);
}

// Stereo at steps of at most two frames, eight output frames a step: their frames and the ones
// after them lie within sixteen frames of the first, which two plain loads hold (a stereo frame is
// one dword), and vpermd picks each out, so no gather is needed. Returns the frames done: it stops
// where its sixteen frames would reach past the last frame the caller guarantees.
__attribute__((target("avx2"))) int mix_stereo_window_avx2(const std::int16_t* samples, std::int32_t* acc, int count,
                                                           std::uint64_t pos, std::uint64_t step, std::int32_t gl,
                                                           std::int32_t gr) {
    if (step > (std::uint64_t{2} << 32) || count < 8) return 0;
    const std::uint64_t first = pos >> 32;
    const int* base = reinterpret_cast<const int*>(samples) + first;
    const std::uint32_t rel = static_cast<std::uint32_t>((pos - (first << 32)) >> 16);
    const std::uint32_t step16 = static_cast<std::uint32_t>(step >> 16);
    // The last frame that may be read, relative to the first.
    const std::uint64_t last = ((pos + static_cast<std::uint64_t>(count - 1) * step) >> 32) + 1 - first;
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i at = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(rel)),
                                  _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(step16)), lane));
    const __m256i advance = _mm256_set1_epi32(static_cast<int>(step16 * 8));
    const __m256i fraction = _mm256_set1_epi32(0x7FFF), low = _mm256_set1_epi32(0xFFFF);
    const __m256i seven = _mm256_set1_epi32(7), one = _mm256_set1_epi32(1);
    const __m256i gains = _mm256_setr_epi32(gl, gr, gl, gr, gl, gr, gl, gr);
    std::uint32_t group = rel;
    int i = 0;
    for (; i + 8 <= count; i += 8, group += step16 * 8) {
        const std::uint32_t i0 = group >> 16;
        if (i0 + 15 > last) break;
        const __m256i w0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i0));
        const __m256i w1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + i0 + 8));
        const __m256i ia = _mm256_sub_epi32(_mm256_srli_epi32(at, 16), _mm256_set1_epi32(static_cast<int>(i0)));
        const __m256i ib = _mm256_add_epi32(ia, one);
        const __m256i a = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(w0, ia), _mm256_permutevar8x32_epi32(w1, ia),
                                             _mm256_cmpgt_epi32(ia, seven));
        const __m256i b = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(w0, ib), _mm256_permutevar8x32_epi32(w1, ib),
                                             _mm256_cmpgt_epi32(ib, seven));
        // (-f, f) in the halves of each frame's weight dword.
        const __m256i f = _mm256_and_si256(_mm256_srli_epi32(at, 1), fraction);
        const __m256i weights = _mm256_or_si256(_mm256_slli_epi32(f, 16),
                                                _mm256_and_si256(_mm256_sub_epi32(_mm256_setzero_si256(), f), low));
        // Frames 0, 1 | 4, 5 and 2, 3 | 6, 7 as (l0 | l1 << 16, r0 | r1 << 16) pairs, their weights beside.
        const __m256i sl = _mm256_unpacklo_epi16(a, b), sh = _mm256_unpackhi_epi16(a, b);
        const __m256i wl = _mm256_unpacklo_epi32(weights, weights), wh = _mm256_unpackhi_epi32(weights, weights);
        const __m256i vl = _mm256_add_epi32(_mm256_srai_epi32(_mm256_slli_epi32(sl, 16), 16),
                                            _mm256_srai_epi32(_mm256_madd_epi16(sl, wl), 15));
        const __m256i vh = _mm256_add_epi32(_mm256_srai_epi32(_mm256_slli_epi32(sh, 16), 16),
                                            _mm256_srai_epi32(_mm256_madd_epi16(sh, wh), 15));
        const __m256i xl = _mm256_srai_epi32(_mm256_mullo_epi32(vl, gains), 15);
        const __m256i xh = _mm256_srai_epi32(_mm256_mullo_epi32(vh, gains), 15);
        __m256i* out = reinterpret_cast<__m256i*>(acc + 2 * i);
        _mm256_storeu_si256(out, _mm256_add_epi32(_mm256_loadu_si256(out), _mm256_permute2x128_si256(xl, xh, 0x20)));
        _mm256_storeu_si256(out + 1,
                            _mm256_add_epi32(_mm256_loadu_si256(out + 1), _mm256_permute2x128_si256(xl, xh, 0x31)));
        at = _mm256_add_epi32(at, advance);
    }
    return i;
}

void mix_avx2(const std::int16_t* samples, int channels, std::int32_t* acc, int count, std::uint64_t pos,
              std::uint64_t step, std::int32_t gl, std::int32_t gr) {
    if (channels == 2) {
        const int done = mix_stereo_window_avx2(samples, acc, count, pos, step, gl, gr);
        if (done < count)
            mix_frames_avx2<2>(samples, acc + 2 * done, count - done, pos + static_cast<std::uint64_t>(done) * step,
                               step, gl, gr);
    } else mix_frames_avx2<1>(samples, acc, count, pos, step, gl, gr);
}

#endif

}  // namespace

void mix_interpolated_scalar(const std::int16_t* samples, int channels, std::int32_t* acc, int count, std::uint64_t pos,
                             std::uint64_t step, std::int32_t gain_left, std::int32_t gain_right) {
    if (channels == 2) mix_frames<2>(samples, acc, count, pos, step, gain_left, gain_right);
    else mix_frames<1>(samples, acc, count, pos, step, gain_left, gain_right);
}

MixFn mix_interpolated_avx2() {
#ifdef AUDIO_HAVE_AVX2_MIX
    static const bool available = __builtin_cpu_supports("avx2") != 0;
    return available ? &mix_avx2 : nullptr;
#else
    return nullptr;
#endif
}

MixFn mix_interpolated() {
    static const MixFn chosen = mix_interpolated_avx2() ? mix_interpolated_avx2() : &mix_interpolated_scalar;
    return chosen;
}

}  // namespace platform::audio::detail
