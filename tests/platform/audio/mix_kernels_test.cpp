// The mixer's resampling loop: its AVX2 form adds exactly the sums of the scalar form.
#include "platform/audio/mix_kernels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace platform::audio::detail {
namespace {

// Random voices, positions, steps (down to the slowest and up to the fastest rate), gains and
// lengths of every remainder modulo the vector, over full-scale noise and the sharpest steps.
TEST(MixKernels, VectorFormAddsWhatTheScalarFormAdds) {
    const MixFn vector = mix_interpolated_avx2();
    if (!vector) GTEST_SKIP() << "no AVX2 on this processor";
    std::mt19937 rng(2024);
    for (int round = 0; round < 400; ++round) {
        const int channels = 1 + round % 2;
        const int count = round % 37 + (round % 5 == 0 ? 200 : 0);
        // In 1/65536 frame: up to 23 frames a step (a million hertz), one frame now and then, and
        // often the pitches of music (up to two frames a step, the edge itself included).
        const std::uint64_t step16 = round % 11 == 0   ? 65536u
                                     : round % 13 == 0 ? 2u << 16
                                     : round % 3 == 1  ? 1 + rng() % (2u << 16)
                                                       : 1 + rng() % (23u << 16);
        const std::uint64_t step = step16 << 16;
        const std::uint64_t pos = (std::uint64_t{rng() % 1000} << 32) | (std::uint64_t{rng() % 65536} << 16);
        // Frames up to the one after the last position read.
        const std::size_t frames = (pos + step * std::uint64_t(count)) / (std::uint64_t{1} << 32) + 2;
        std::vector<std::int16_t> samples(frames * std::size_t(channels));
        for (std::int16_t& s : samples)
            s = round % 3 == 0 ? std::int16_t(rng() & 1 ? 32767 : -32768) : std::int16_t(rng());
        const std::int32_t gl = std::int32_t(rng() % 32769), gr = round % 7 == 0 ? 32768 : std::int32_t(rng() % 32769);
        std::vector<std::int32_t> scalar(2 * std::size_t(count) + 8), wide(scalar.size());
        for (std::size_t k = 0; k < scalar.size(); ++k) scalar[k] = wide[k] = std::int32_t(rng() % 100000) - 50000;
        mix_interpolated_scalar(samples.data(), channels, scalar.data(), count, pos, step, gl, gr);
        vector(samples.data(), channels, wide.data(), count, pos, step, gl, gr);
        ASSERT_EQ(wide, scalar) << "round " << round << " channels " << channels << " count " << count;
    }
}

}  // namespace
}  // namespace platform::audio::detail
