// The window's copy of a 1024 x 768 frame onto a 32-bit surface of 1280 x 960 (full screen on a
// 1280 x 1024 display), each nearest pixel: the whole frame beside SDL2's scaled blit doing the
// same (what the window called before), and a frame in which only a cloud moved (its changed
// tiles found, or looked for only where the frame was drawn again, and copied) beside SDL2
// copying that frame whole. The surfaces are compared
// before the timing: both map each surface pixel to a picture pixel by its own rounding, so up
// to one pixel's shift of a column or row is allowed between them.
#include "platform/window/shown_picture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "beside_peer.h"

#include <cstdint>
#include <vector>

namespace {

using platform::window::Rect;
using platform::window::ShownPicture;

constexpr int kPictureWidth = 1024, kPictureHeight = 768;
constexpr Rect kPlace{0, 0, 1280, 960};

// A sky, a meadow and a cloud (192 x 80) at `cloud_x`.
std::vector<std::uint32_t> picture_with_cloud(int cloud_x) {
    std::vector<std::uint32_t> frame(std::size_t(kPictureWidth) * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            std::uint32_t c =
                y < 468 ? 0xFF6090E0u + std::uint32_t(y / 4) : ((x / 128 + y / 64) % 2 ? 0xFF4C9C3Cu : 0xFF5CAC4Cu);
            if (x >= cloud_x && x < cloud_x + 192 && y >= 192 && y < 272) c = 0xFFF8F8F8u - std::uint32_t(x - cloud_x);
            frame[std::size_t(y) * kPictureWidth + std::size_t(x)] = c;
        }
    return frame;
}

struct Surfaces {
    std::vector<std::uint32_t> ours = std::vector<std::uint32_t>(std::size_t(kPlace.width) * kPlace.height);
    SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kPlace.width, kPlace.height, 32, SDL_PIXELFORMAT_RGB888);
    ~Surfaces() { SDL_FreeSurface(theirs); }
};

// SDL2's nearest-pixel scaled blit of the whole frame, as the window made it.
void sdl_scaled_copy(const std::vector<std::uint32_t>& frame, SDL_Surface* target) {
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.data()), kPictureWidth, kPictureHeight, 32,
                                           kPictureWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect to{kPlace.x, kPlace.y, kPlace.width, kPlace.height};
    SDL_BlitScaled(source, nullptr, target, &to);
    SDL_FreeSurface(source);
}

// Each surface pixel of ours has its match in SDL2's within one pixel's shift.
bool same_within_a_pixel(const Surfaces& s) {
    const auto* theirs = static_cast<const std::uint32_t*>(s.theirs->pixels);
    const int pitch = s.theirs->pitch / 4;
    for (int y = 0; y < kPlace.height; ++y)
        for (int x = 0; x < kPlace.width; ++x) {
            const std::uint32_t mine = s.ours[std::size_t(y) * kPlace.width + std::size_t(x)] & 0xFFFFFFu;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int u = x + dx, v = y + dy;
                    found = u >= 0 && v >= 0 && u < kPlace.width && v < kPlace.height &&
                            (theirs[std::size_t(v) * std::size_t(pitch) + std::size_t(u)] & 0xFFFFFFu) == mine;
                }
            if (!found) return false;
        }
    return true;
}

void whole_frame_beside_sdl(benchmark::State& state) {
    const std::vector<std::uint32_t> frame = picture_with_cloud(120);
    Surfaces s;
    ShownPicture shown;
    const std::vector<Rect> whole{Rect{0, 0, kPictureWidth, kPictureHeight}};
    auto ours = [&] {
        shown.forget();
        shown.copy(frame.data(), kPictureWidth, kPictureHeight, kPictureWidth * 4, whole, kPlace, s.ours.data(),
                   kPlace.width * 4);
    };
    ours();
    sdl_scaled_copy(frame, s.theirs);
    if (!same_within_a_pixel(s)) {
        state.SkipWithError("the two surfaces differ");
        return;
    }
    beside_peer::Time(state, "vs_sdl", ours, [&] { sdl_scaled_copy(frame, s.theirs); });
    state.counters["Mpx/s"] = benchmark::Counter(double(state.iterations()) * kPlace.width * kPlace.height / 1e6,
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(whole_frame_beside_sdl)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The cloud moves one pixel a frame: ours finds and copies its tiles (told where the frame was
// drawn again, when `told`: the cloud's place, as the device tells it), SDL2 copies the frame.
void moving_cloud_beside_sdl(benchmark::State& state, bool told) {
    const std::vector<std::uint32_t> frames[2] = {picture_with_cloud(120), picture_with_cloud(121)};
    Surfaces s;
    ShownPicture shown;
    shown.copy(frames[0].data(), kPictureWidth, kPictureHeight, kPictureWidth * 4,
               {Rect{0, 0, kPictureWidth, kPictureHeight}}, kPlace, s.ours.data(), kPlace.width * 4);
    int next = 1;
    auto ours = [&] {
        const std::vector<std::uint32_t>& frame = frames[next];
        const std::vector<Rect> drawn{Rect{112, 176, 224, 112}};
        const auto parts = shown.changed_parts(frame.data(), kPictureWidth, kPictureHeight, kPictureWidth * 4,
                                               told ? &drawn : nullptr);
        shown.copy(frame.data(), kPictureWidth, kPictureHeight, kPictureWidth * 4, parts, kPlace, s.ours.data(),
                   kPlace.width * 4);
        next ^= 1;
    };
    ours();
    sdl_scaled_copy(frames[1], s.theirs);
    if (!same_within_a_pixel(s)) {
        state.SkipWithError("the two surfaces differ");
        return;
    }
    beside_peer::Time(state, "vs_sdl", ours, [&] { sdl_scaled_copy(frames[next], s.theirs); });
}
BENCHMARK_CAPTURE(moving_cloud_beside_sdl, found, false)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK_CAPTURE(moving_cloud_beside_sdl, told, true)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
