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

void Blit(benchmark::State& state) {
    Brio::InitTriangleFillers();
    const Kind kind = static_cast<Kind>(state.range(0));
    auto dest = Destination(static_cast<int>(state.range(1)));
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
                    dest->BltStretched(sprite.get(), Brio::Rect(x, y, 80, 80), whole, clip, Brio::Color::White, 0, true);
                    break;
                case kStretchedSmooth:
                    dest->BltStretched(sprite.get(), Brio::Rect(x, y, 80, 80), whole, clip, Brio::Color::White, 0, false);
                    break;
                case kRotated:
                    dest->BltRotated(sprite.get(), float(x), float(y), whole, clip, Brio::Color::White, 0, 0.5236, 32, 32);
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

// Arguments: kind, destination (0 with alpha, 1 forced opaque).
BENCHMARK(Blit)
    ->ArgNames({"kind", "opaque_dest"})
    ->ArgsProduct({{kOpaque, kBlended, kAdditive, kStretchedFast, kStretchedSmooth, kRotated, kMatrix}, {0, 1}});

} // namespace
