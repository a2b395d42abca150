// Throughput of the memory image's software blits onto 1024x768 images with and without alpha.
#include "framework/graphics/memory_image.h"
#include "framework/raster/triangle_fillers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSize = 64;

// A 64x64 sprite: opaque centre, translucent ring, transparent corners.
std::unique_ptr<Brio::MemoryImage> Sprite() {
    std::vector<uint32_t> px(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double d = std::hypot(x - 31.5, y - 31.5);
            const uint32_t a = d < 24 ? 255 : d < 31 ? 128 : 0;
            px[size_t(y * kSize + x)] = (a << 24) | uint32_t(x * 4 << 16) | uint32_t(y * 4 << 8) | 0x80;
        }
    auto image = std::make_unique<Brio::MemoryImage>(nullptr);
    image->SetBits(px.data(), kSize, kSize, true);
    return image;
}

// Destination 0: alpha of its own (8888); 1: alpha flags forced clear (drawn as 888).
std::unique_ptr<Brio::MemoryImage> Destination(int format) {
    auto image = std::make_unique<Brio::MemoryImage>(nullptr);
    std::vector<uint32_t> px(size_t(kWidth) * kHeight, format == 0 ? 0x80204060 : 0xFF204060);
    image->SetBits(px.data(), kWidth, kHeight, true);
    if (format == 1) image->ForceAlphaFlags(false, false);
    return image;
}

enum Kind { kOpaque, kBlended, kAdditive, kStretchedFast, kStretchedSmooth, kRotated, kMatrix };

void Blit(benchmark::State& state, Kind kind, int format) {
    Brio::InitTriangleFillers();
    auto dest = Destination(format);
    auto sprite = Sprite();
    const Brio::Rect whole(0, 0, kSize, kSize), clip(0, 0, kWidth, kHeight);
    const Brio::Color tint(255, 200, 160, 200);
    int64_t pixels = 0;
    for (auto _ : state) {
        for (int y = 16; y + 96 < kHeight; y += 80) {
            for (int x = 16; x + 96 < kWidth; x += 80) {
                switch (kind) {
                case kOpaque: dest->Blt(sprite.get(), x, y, whole, Brio::Color::White, 0); break;
                case kBlended: dest->Blt(sprite.get(), x, y, whole, tint, 0); break;
                case kAdditive: dest->Blt(sprite.get(), x, y, whole, Brio::Color::White, 1); break;
                case kStretchedFast:
                    dest->BltStretched(sprite.get(), Brio::Rect(x, y, 80, 80), whole, clip, Brio::Color::White, 0,
                                       true);
                    break;
                case kStretchedSmooth:
                    dest->BltStretched(sprite.get(), Brio::Rect(x, y, 80, 80), whole, clip, Brio::Color::White, 0,
                                       false);
                    break;
                case kRotated:
                    dest->BltRotated(sprite.get(), float(x), float(y), whole, clip, Brio::Color::White, 0, 0.5236, 32,
                                     32);
                    break;
                case kMatrix: {
                    Brio::Matrix3x3 m;
                    m.Rotate(0.5236f);
                    dest->BltMatrix(sprite.get(), float(x + 32), float(y + 32), m, clip, Brio::Color::White, 0, whole,
                                    true);
                    break;
                }
                }
                pixels += kind == kStretchedFast || kind == kStretchedSmooth ? 80 * 80 : kSize * kSize;
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(pixels);
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}

// Destinations: 8888 has an alpha of its own, 888 has its alpha flags forced clear. Memory images are
// 32-bit only; the 565 and 555 destinations belong to the rasteriser (framework_raster).
BENCHMARK_CAPTURE(Blit, opaque_8888, kOpaque, 0);
BENCHMARK_CAPTURE(Blit, opaque_888, kOpaque, 1);
BENCHMARK_CAPTURE(Blit, blended_8888, kBlended, 0);
BENCHMARK_CAPTURE(Blit, blended_888, kBlended, 1);
BENCHMARK_CAPTURE(Blit, additive_8888, kAdditive, 0);
BENCHMARK_CAPTURE(Blit, additive_888, kAdditive, 1);
BENCHMARK_CAPTURE(Blit, stretched_fast_8888, kStretchedFast, 0);
BENCHMARK_CAPTURE(Blit, stretched_fast_888, kStretchedFast, 1);
BENCHMARK_CAPTURE(Blit, stretched_smooth_8888, kStretchedSmooth, 0);
BENCHMARK_CAPTURE(Blit, stretched_smooth_888, kStretchedSmooth, 1);
BENCHMARK_CAPTURE(Blit, rotated_8888, kRotated, 0);
BENCHMARK_CAPTURE(Blit, rotated_888, kRotated, 1);
BENCHMARK_CAPTURE(Blit, matrix_8888, kMatrix, 0);
BENCHMARK_CAPTURE(Blit, matrix_888, kMatrix, 1);

}  // namespace
