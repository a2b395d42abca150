// The mixer's resampling loop: a voice's frames stepped at its rate, interpolated and added into the
// 32-bit stereo accumulator, in a scalar form and an AVX2 form that give the same sums.
#pragma once

#include <cstdint>

namespace platform::audio::detail {

// Adds `count` output frames of the voice to acc (interleaved left, right): the frame under the
// position (frames, 32.32 fixed point, a whole number of 1/65536) and the next one are interpolated
// by the position's fraction (15 bits), scaled by the gains (Q15) and summed. The position advances
// by step (also a whole number of 1/65536) each frame; the caller guarantees that every frame read,
// the one after the last position included, lies inside the samples. `channels` is 1 or 2.
using MixFn = void (*)(const std::int16_t* samples, int channels, std::int32_t* acc, int count, std::uint64_t pos,
                       std::uint64_t step, std::int32_t gain_left, std::int32_t gain_right);

void mix_interpolated_scalar(const std::int16_t* samples, int channels, std::int32_t* acc, int count, std::uint64_t pos,
                             std::uint64_t step, std::int32_t gain_left, std::int32_t gain_right);

// The AVX2 form: four output frames a step over positions 16.16 relative to the block's first frame,
// reading each frame pair with one gather. Null where the processor lacks AVX2 or the build cannot
// make it.
MixFn mix_interpolated_avx2();

// The form the mixer uses: the AVX2 one where there is one.
MixFn mix_interpolated();

}  // namespace platform::audio::detail
