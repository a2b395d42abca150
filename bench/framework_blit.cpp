// Throughput of the memory image's software blits onto 1024x768 images, each beside its pixman peer.
#include "beside_peer.h"
#include "framework/graphics/memory_image.h"
#include "framework/raster/triangle_fillers.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSize = 64;

// The pixels of a 64x64 sprite: opaque centre, translucent ring, transparent corners.
std::vector<uint32_t> SpritePixels() {
    std::vector<uint32_t> px(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double d = std::hypot(x - 31.5, y - 31.5);
            const uint32_t a = d < 24 ? 255 : d < 31 ? 128 : 0;
            px[size_t(y * kSize + x)] = (a << 24) | uint32_t(x * 4 << 16) | uint32_t(y * 4 << 8) | 0x80;
        }
    return px;
}

std::unique_ptr<Brio::MemoryImage> Sprite() {
    const std::vector<uint32_t> px = SpritePixels();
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

// The peer: pixman's premultiplied images over the same pixels. A tint is a colour and an alpha:
// pixman has no operation that multiplies the source by a colour on the way, so its sprite is
// tinted beforehand and the alpha is its solid mask, the same work as ours on every pixel.
struct PixmanScene {
    std::vector<uint32_t> spriteBits;
    std::vector<uint32_t> destBits;
    pixman_image_t* sprite = nullptr;
    pixman_image_t* dest = nullptr;
    pixman_image_t* mask = nullptr;

    PixmanScene(int format, const Brio::Color& tint) {
        spriteBits = SpritePixels();
        const uint32_t factor[3] = {uint32_t(tint.mRed), uint32_t(tint.mGreen), uint32_t(tint.mBlue)};
        for (uint32_t& p : spriteBits) {
            const uint32_t a = p >> 24;
            auto pre = [a, &factor, p](int channel) {
                const uint32_t c = ((p >> (16 - 8 * channel)) & 0xFF) * factor[channel] / 255;
                return (c * a + 127) / 255;
            };
            p = (a << 24) | (pre(0) << 16) | (pre(1) << 8) | pre(2);
        }
        const uint8_t maskAlpha = uint8_t(tint.mAlpha);
        destBits.assign(size_t(kWidth) * kHeight, format == 0 ? 0x80102030 : 0xFF204060);
        sprite = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSize, kSize, spriteBits.data(), kSize * 4);
        dest = pixman_image_create_bits(format == 0 ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, kWidth, kHeight,
                                        destBits.data(), kWidth * 4);
        if (maskAlpha != 255) {
            const pixman_color_t colour{0, 0, 0, uint16_t(maskAlpha * 257)};
            mask = pixman_image_create_solid_fill(&colour);
        }
    }
    ~PixmanScene() {
        if (mask) pixman_image_unref(mask);
        pixman_image_unref(sprite);
        pixman_image_unref(dest);
    }
    void Draw(int x, int y) const {
        pixman_image_composite32(PIXMAN_OP_OVER, sprite, mask, dest, 0, 0, 0, 0, x, y, kSize, kSize);
    }
};

// The grid of sprite positions over the whole image.
template <class F>
int64_t EachPosition(F&& f) {
    int64_t n = 0;
    for (int y = 16; y + 96 < kHeight; y += 80)
        for (int x = 16; x + 96 < kWidth; x += 80, ++n) f(x, y);
    return n;
}

// The largest difference of a colour channel between our pixels (not premultiplied) and pixman's
// (premultiplied) once ours are premultiplied; alpha too where the destination has it. Both sides
// round apart, so a few steps are expected; more means they did different work.
int LargestDifference(const uint32_t* ours, const uint32_t* theirs, size_t n, bool withAlpha) {
    int largest = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t a = withAlpha ? ours[i] >> 24 : 255;
        for (int shift = 0; shift < 32; shift += 8) {
            if (shift == 24 && !withAlpha) continue;
            const uint32_t c = (ours[i] >> shift) & 0xFF;
            const int mine = int(shift == 24 ? c : (c * a + 127) / 255);
            largest = std::max(largest, std::abs(mine - int((theirs[i] >> shift) & 0xFF)));
        }
    }
    return largest;
}

// Sprites beside the peer, timed in turn within each iteration so both see the same machine. The
// counter "vs_pixman" is our speed over pixman's (above 1: faster); "largest_difference" is the
// widest channel difference of one round of both on fresh destinations (see LargestDifference).
void SpritesBesidePixman(benchmark::State& state, bool tinted, int format) {
    auto dest = Destination(format);
    auto sprite = Sprite();
    const Brio::Rect whole(0, 0, kSize, kSize);
    const Brio::Color colour = tinted ? Brio::Color(255, 200, 160, 200) : Brio::Color::White;
    const PixmanScene peer(format, colour);
    {
        auto fresh = Destination(format);
        const PixmanScene freshPeer(format, colour);
        EachPosition([&](int x, int y) {
            fresh->Blt(sprite.get(), x, y, whole, colour, 0);
            freshPeer.Draw(x, y);
        });
        const int largest =
            LargestDifference(fresh->GetBits(), freshPeer.destBits.data(), freshPeer.destBits.size(), format == 0);
        state.counters["largest_difference"] = largest;
        if (largest > 3) state.SkipWithError("pixman drew different pixels");
    }
    double ours = 0, theirs = 0;
    int64_t sprites = 0;
    for (auto _ : state) {
        const double t = beside_peer::Seconds(
            [&] { sprites += EachPosition([&](int x, int y) { dest->Blt(sprite.get(), x, y, whole, colour, 0); }); });
        state.SetIterationTime(t);
        ours += t;
        theirs += beside_peer::Seconds([&] { EachPosition([&](int x, int y) { peer.Draw(x, y); }); });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(sprites * kSize * kSize);
    state.counters["vs_pixman"] = theirs / ours;
}

BENCHMARK_CAPTURE(SpritesBesidePixman, opaque_8888, false, 0)->UseManualTime();
BENCHMARK_CAPTURE(SpritesBesidePixman, opaque_888, false, 1)->UseManualTime();
BENCHMARK_CAPTURE(SpritesBesidePixman, tinted_8888, true, 0)->UseManualTime();
BENCHMARK_CAPTURE(SpritesBesidePixman, tinted_888, true, 1)->UseManualTime();

// A busy frame: an opaque 1024x768 background, then 200 blended 64x64 sprites, on an opaque screen
// image. "vs_memset" is the frame's time over one memset of the frame (lower is better);
// "vs_pixman" our speed over pixman drawing the same frame.
void BusyFrame(benchmark::State& state) {
    auto screen = Destination(1);
    auto sprite = Sprite();
    auto background = std::make_unique<Brio::MemoryImage>(nullptr);
    std::vector<uint32_t> backPixels(size_t(kWidth) * kHeight);
    for (size_t i = 0; i < backPixels.size(); ++i) backPixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    background->SetBits(backPixels.data(), kWidth, kHeight, true);
    PixmanScene peer(1, Brio::Color::White);
    pixman_image_t* peerBack =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, backPixels.data(), kWidth * 4);
    std::vector<uint32_t> frame(size_t(kWidth) * kHeight);
    const Brio::Rect whole(0, 0, kSize, kSize), full(0, 0, kWidth, kHeight);
    auto position = [](int i, int& x, int& y) {
        x = (i * 397) % (kWidth - kSize);
        y = (i * 211) % (kHeight - kSize);
    };
    double ours = 0, theirs = 0, fill = 0;
    for (auto _ : state) {
        const double t = beside_peer::Seconds([&] {
            screen->Blt(background.get(), 0, 0, full, Brio::Color::White, 0);
            for (int i = 0; i < 200; ++i) {
                int x, y;
                position(i, x, y);
                screen->Blt(sprite.get(), x, y, whole, Brio::Color::White, 0);
            }
        });
        state.SetIterationTime(t);
        ours += t;
        theirs += beside_peer::Seconds([&] {
            pixman_image_composite32(PIXMAN_OP_OVER, peerBack, nullptr, peer.dest, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
            for (int i = 0; i < 200; ++i) {
                int x, y;
                position(i, x, y);
                peer.Draw(x, y);
            }
        });
        fill +=
            beside_peer::Seconds([&] { std::memset(frame.data(), int(state.iterations() & 0xFF), frame.size() * 4); });
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(peerBack);
    state.counters["vs_memset"] = ours / fill;
    state.counters["vs_pixman"] = theirs / ours;
}
BENCHMARK(BusyFrame)->UseManualTime();

enum Kind { kOpaque, kBlended, kAdditive, kStretchedFast, kStretchedSmooth, kRotated, kMatrix };

void Blit(benchmark::State& state, Kind kind, int format) {
    Brio::InitTriangleFillers();
    auto dest = Destination(format);
    auto sprite = Sprite();
    const Brio::Rect whole(0, 0, kSize, kSize), clip(0, 0, kWidth, kHeight);
    const Brio::Color tint(255, 200, 160, 200);
    int64_t pixels = 0;
    for (auto _ : state) {
        EachPosition([&](int x, int y) {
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
        });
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
