// Throughput of the display-surface image's software blits, stretches and rotations into 5-6-5 and 8-8-8
// surfaces of a 1024x768 DirectDraw display, each beside the same drawing on a 32-bit memory image.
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

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSize = 64;
constexpr int kStretchedSize = 80;

class BenchHost : public Brio::ImageHost {
public:
    Brio::DisplaySettings GetDisplaySettings() const override {
        Brio::DisplaySettings s;
        s.width = kWidth;
        s.height = kHeight;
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
        options.width = kWidth;
        options.height = kHeight;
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
std::unique_ptr<Brio::MemoryImage> Sprite(bool opaque) {
    std::vector<uint32_t> px(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double d = std::hypot(x - 31.5, y - 31.5);
            const uint32_t a = opaque || d < 24 ? 255 : d < 31 ? 128 : 0;
            px[size_t(y * kSize + x)] = (a << 24) | uint32_t(x * 4 << 16) | uint32_t(y * 4 << 8) | 0x80;
        }
    auto image = std::make_unique<Brio::MemoryImage>(nullptr);
    image->SetBits(px.data(), kSize, kSize, true);
    return image;
}

enum Kind { kOpaque, kBlended, kAdditive, kMultiply, kStretched, kStretchedMirror, kRotated };

// One drawing of the kind with its top left at (x, y); answers the pixels it covers.
int64_t Draw(Brio::MemoryImage& dest, Brio::MemoryImage* sprite, Kind kind, int x, int y) {
    const Brio::Rect whole(0, 0, kSize, kSize), clip(0, 0, kWidth, kHeight),
        stretched(x, y, kStretchedSize, kStretchedSize);
    switch (kind) {
    case kOpaque: dest.Blt(sprite, x, y, whole, Brio::Color::White, 0); break;
    case kBlended: dest.Blt(sprite, x, y, whole, Brio::Color(255, 200, 160, 200), 0); break;
    case kAdditive: dest.Blt(sprite, x, y, whole, Brio::Color::White, 1); break;
    case kMultiply: dest.Blt(sprite, x, y, whole, Brio::Color::White, 2); break;
    case kStretched: dest.BltStretched(sprite, stretched, whole, clip, Brio::Color::White, 0, true); break;
    case kStretchedMirror: dest.BltStretchedMirror(sprite, stretched, whole, clip, Brio::Color::White, 0, true); break;
    case kRotated:
        dest.BltRotated(sprite, float(x), float(y), whole, clip, Brio::Color::White, 0, 0.5236, 32, 32);
        break;
    }
    return kind == kStretched || kind == kStretchedMirror ? kStretchedSize * kStretchedSize : kSize * kSize;
}

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sprites over a grid of the whole image, on the surface and then on the memory image. "Mpx/s" is the
// surface's rate; "memory_Mpx/s" is the memory image's rate for the same drawing (absent for
// multiply, which memory images do not draw).
void SurfaceBlit(benchmark::State& state, Kind kind, dd::PixelFormat format) {
    Display display(format);
    if (!display.ok) {
        state.SkipWithError("the display did not start");
        return;
    }
    std::vector<uint32_t> background(size_t(kWidth) * kHeight, 0xFF204060);
    Brio::DDImage surface(display.display.get());
    surface.SetBits(background.data(), kWidth, kHeight, true);
    surface.ForceAlphaFlags(false, false);
    Brio::MemoryImage memory(nullptr);
    memory.SetBits(background.data(), kWidth, kHeight, true);
    memory.ForceAlphaFlags(false, false);
    auto sprite = Sprite(kind == kOpaque || kind == kMultiply);
    // The surface and the sprite's native table are made before timing starts.
    Draw(surface, sprite.get(), kind, 0, 0);
    if (!surface.mSurface) {
        state.SkipWithError("the drawing did not reach the surface");
        return;
    }

    double surfaceSeconds = 0, memorySeconds = 0;
    int64_t pixels = 0;
    auto grid = [&](Brio::MemoryImage& dest) {
        int64_t n = 0;
        for (int y = 16; y + 96 < kHeight; y += 80)
            for (int x = 16; x + 96 < kWidth; x += 80) n += Draw(dest, sprite.get(), kind, x, y);
        return n;
    };
    for (auto _ : state) {
        const double t = Seconds([&] { pixels += grid(surface); });
        state.SetIterationTime(t);
        surfaceSeconds += t;
        if (kind != kMultiply) memorySeconds += Seconds([&] { grid(memory); });
        benchmark::ClobberMemory();
    }
    if (surfaceSeconds > 0) state.counters["Mpx/s"] = double(pixels) / 1e6 / surfaceSeconds;
    if (memorySeconds > 0) state.counters["memory_Mpx/s"] = double(pixels) / 1e6 / memorySeconds;
}

#define SURFACE_BLITS(kind, name)                                                      \
    BENCHMARK_CAPTURE(SurfaceBlit, name##_565, kind, dd::kFormat565)->UseManualTime(); \
    BENCHMARK_CAPTURE(SurfaceBlit, name##_888, kind, dd::kFormat888)->UseManualTime();

SURFACE_BLITS(kOpaque, opaque)
SURFACE_BLITS(kBlended, blended)
SURFACE_BLITS(kAdditive, additive)
SURFACE_BLITS(kMultiply, multiply)
SURFACE_BLITS(kStretched, stretched)
SURFACE_BLITS(kStretchedMirror, stretched_mirror)
SURFACE_BLITS(kRotated, rotated)

}  // namespace
