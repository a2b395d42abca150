// Throughput of the display-surface image's software blits, stretches and rotations into 5-6-5 and 8-8-8
// surfaces of a 1024x768 DirectDraw display, each beside the same drawing on a 32-bit memory image.
#include "beside_peer.h"
#include "framework/ddraw/dd_image.h"
#include "framework/ddraw/dd_interface.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "platform/ddraw/display_environment.h"
#include "platform/window/video.h"
#include "platform/window/window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

namespace dd = platform::ddraw;

constexpr int kSurfaceWidth = 1024;
constexpr int kSurfaceHeight = 768;
constexpr int kSurfaceSize = 64;
constexpr int kStretchedSize = 80;

class BenchHost : public Brio::ImageHost {
public:
    Brio::DisplaySettings GetDisplaySettings() const override {
        Brio::DisplaySettings s;
        s.width = kSurfaceWidth;
        s.height = kSurfaceHeight;
        return s;
    }
};

// A windowed display on a desktop of the given format, under SDL's dummy driver.
struct Display {
    BenchHost host;
    std::unique_ptr<platform::window::Window> window;
    std::unique_ptr<Brio::DDInterface> display;
    bool ok = false;

    explicit Display(const dd::PixelFormat& format) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (!platform::window::init_video()) return;
        dd::display_environment().desktop_format = format;
        platform::window::WindowOptions options;
        options.width = kSurfaceWidth;
        options.height = kSurfaceHeight;
        window = platform::window::Window::create(options);
        display = std::make_unique<Brio::DDInterface>(&host);
        ok = window && display->InitDisplay(window.get(), true) == Brio::DDInterface::RESULT_OK;
    }
    ~Display() {
        display.reset();
        window.reset();
        platform::window::quit_video();
    }
};

// A 64x64 sprite: opaque all over, or with a translucent ring and transparent corners.
std::unique_ptr<Brio::MemoryImage> SurfaceSprite(bool opaque) {
    std::vector<uint32_t> px(kSurfaceSize * kSurfaceSize);
    for (int y = 0; y < kSurfaceSize; ++y)
        for (int x = 0; x < kSurfaceSize; ++x) {
            const double d = std::hypot(x - 31.5, y - 31.5);
            const uint32_t a = opaque || d < 24 ? 255 : d < 31 ? 128 : 0;
            px[size_t(y * kSurfaceSize + x)] = (a << 24) | uint32_t(x * 4 << 16) | uint32_t(y * 4 << 8) | 0x80;
        }
    auto image = std::make_unique<Brio::MemoryImage>(nullptr);
    image->SetBits(px.data(), kSurfaceSize, kSurfaceSize, true);
    return image;
}

enum SurfaceKind {
    kSurfaceOpaque,
    kSurfaceBlended,
    kSurfaceAdditive,
    kSurfaceMultiply,
    kSurfaceStretched,
    kSurfaceStretchedMirror,
    kSurfaceRotated
};

// One drawing of the kind with its top left at (x, y); answers the pixels it covers.
int64_t DrawSprite(Brio::MemoryImage& dest, Brio::MemoryImage* sprite, SurfaceKind kind, int x, int y) {
    const Brio::Rect whole(0, 0, kSurfaceSize, kSurfaceSize), clip(0, 0, kSurfaceWidth, kSurfaceHeight),
        stretched(x, y, kStretchedSize, kStretchedSize);
    switch (kind) {
    case kSurfaceOpaque: dest.Blt(sprite, x, y, whole, Brio::Color::White, 0); break;
    case kSurfaceBlended: dest.Blt(sprite, x, y, whole, Brio::Color(255, 200, 160, 200), 0); break;
    case kSurfaceAdditive: dest.Blt(sprite, x, y, whole, Brio::Color::White, 1); break;
    case kSurfaceMultiply: dest.Blt(sprite, x, y, whole, Brio::Color::White, 2); break;
    case kSurfaceStretched: dest.BltStretched(sprite, stretched, whole, clip, Brio::Color::White, 0, true); break;
    case kSurfaceStretchedMirror:
        dest.BltStretchedMirror(sprite, stretched, whole, clip, Brio::Color::White, 0, true);
        break;
    case kSurfaceRotated:
        dest.BltRotated(sprite, float(x), float(y), whole, clip, Brio::Color::White, 0, 0.5236, 32, 32);
        break;
    }
    return kind == kSurfaceStretched || kind == kSurfaceStretchedMirror ? kStretchedSize * kStretchedSize
                                                                        : kSurfaceSize * kSurfaceSize;
}

// Sprites over a grid of the whole image, on the surface and then on the memory image. "Mpx/s" is the
// surface's rate; "memory_Mpx/s" is the memory image's rate for the same drawing (absent for
// multiply, which memory images do not draw).
void SurfaceBlit(benchmark::State& state, SurfaceKind kind, dd::PixelFormat format) {
    Display display(format);
    if (!display.ok) {
        state.SkipWithError("the display did not start");
        return;
    }
    std::vector<uint32_t> background(size_t(kSurfaceWidth) * kSurfaceHeight, 0xFF204060);
    Brio::DDImage surface(display.display.get());
    surface.SetBits(background.data(), kSurfaceWidth, kSurfaceHeight, true);
    surface.ForceAlphaFlags(false, false);
    Brio::MemoryImage memory(nullptr);
    memory.SetBits(background.data(), kSurfaceWidth, kSurfaceHeight, true);
    memory.ForceAlphaFlags(false, false);
    auto sprite = SurfaceSprite(kind == kSurfaceOpaque || kind == kSurfaceMultiply);
    // The surface and the sprite's native table are made before timing starts.
    DrawSprite(surface, sprite.get(), kind, 0, 0);
    if (!surface.mSurface) {
        state.SkipWithError("the drawing did not reach the surface");
        return;
    }

    double surfaceSeconds = 0, memorySeconds = 0;
    int64_t pixels = 0;
    auto grid = [&](Brio::MemoryImage& dest) {
        int64_t n = 0;
        for (int y = 16; y + 96 < kSurfaceHeight; y += 80)
            for (int x = 16; x + 96 < kSurfaceWidth; x += 80) n += DrawSprite(dest, sprite.get(), kind, x, y);
        return n;
    };
    for (auto _ : state) {
        const double t = beside_peer::Seconds([&] { pixels += grid(surface); });
        state.SetIterationTime(t);
        surfaceSeconds += t;
        if (kind != kSurfaceMultiply) memorySeconds += beside_peer::Seconds([&] { grid(memory); });
        benchmark::ClobberMemory();
    }
    if (surfaceSeconds > 0) state.counters["Mpx/s"] = double(pixels) / 1e6 / surfaceSeconds;
    if (memorySeconds > 0) state.counters["memory_Mpx/s"] = double(pixels) / 1e6 / memorySeconds;
}

#define SURFACE_BLITS(kind, name)                                                      \
    BENCHMARK_CAPTURE(SurfaceBlit, name##_565, kind, dd::kFormat565)->UseManualTime(); \
    BENCHMARK_CAPTURE(SurfaceBlit, name##_888, kind, dd::kFormat888)->UseManualTime();

SURFACE_BLITS(kSurfaceOpaque, opaque)
SURFACE_BLITS(kSurfaceBlended, blended)
SURFACE_BLITS(kSurfaceAdditive, additive)
SURFACE_BLITS(kSurfaceMultiply, multiply)
SURFACE_BLITS(kSurfaceStretched, stretched)
SURFACE_BLITS(kSurfaceStretchedMirror, stretched_mirror)
SURFACE_BLITS(kSurfaceRotated, rotated)

}  // namespace
