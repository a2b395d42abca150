// The DirectDraw object of the stand-in.
#include "platform/ddraw/device.h"

#include "platform/ddraw/device_state.h"
#include "platform/ddraw/display_environment.h"
#include "platform/os/clock.h"
#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <new>

namespace platform::ddraw {

// Keeps the cooperative level, display mode and window in a DeviceState shared with the surfaces,
// and checks requests against it. A cooperative level must be set before surfaces are created, and
// the exclusive one before a display mode or a flipping primary. The mode is only recorded here;
// it then decides the primary's size and the default pixel format. Timing calls use the display
// environment's hooks when present, with a clock-based wait as the fallback for the vertical
// blank.
Result Clipper::set_window(window::Window* window) {
    if (!window) return kInvalidParams;
    window_ = window;
    return kOk;
}

Device::Device(int version) : version_(version), state_(std::make_shared<DeviceState>()) {}

Device::~Device() {
    std::lock_guard<std::mutex> guard(state_->mutex);
    // Surfaces hold the same state and can outlive the device, so the state is marked dead and its
    // window pointer cleared rather than left dangling.
    state_->alive = false;
    // Leaving exclusive access gives the desktop back.
    if ((state_->cooperative & kCoopFullScreen) && state_->window)
        state_->window->set_mode(window::WindowMode::Windowed);
    state_->window = nullptr;
}

Result Device::set_cooperative_level(window::Window* window, std::uint32_t flags) {
    std::lock_guard<std::mutex> guard(state_->mutex);
    if (flags & kCoopExclusive) {
        if (!(flags & kCoopFullScreen)) return kInvalidParams;
        // The window switches before anything is stored, so a refusal leaves the previous window
        // and level in the state.
        if (!window || window->message_only() || !window->set_mode(window::WindowMode::FullScreen))
            return kExclusiveRefused;
    } else {
        if (!(flags & kCoopNormal)) return kInvalidParams;
        if ((state_->cooperative & kCoopFullScreen) && state_->window)
            state_->window->set_mode(window::WindowMode::Windowed);
        // Dropping the mode makes display_format answer with the desktop format again. Taking the
        // exclusive level keeps a mode that was already set.
        state_->mode_set = false;
    }
    state_->window = window;
    state_->cooperative = flags;
    return kOk;
}

Result Device::set_display_mode(int width, int height, int bit_count) {
    std::lock_guard<std::mutex> guard(state_->mutex);
    if (!(state_->cooperative & kCoopExclusive)) return kNoExclusiveMode;
    if (width <= 0 || height <= 0) return kInvalidParams;
    const std::vector<int>& depths = display_environment().display_depths;
    if (std::find(depths.begin(), depths.end(), bit_count) == depths.end()) return kInvalidMode;
    PixelFormat format = kFormat888;
    if (bit_count == 16) format = display_environment().format16;
    else if (bit_count == 24) format = kFormat24;
    else if (bit_count != 32) format = PixelFormat{bit_count, 0, 0, 0};
    state_->mode_set = true;
    state_->mode_width = width;
    state_->mode_height = height;
    state_->mode_format = format;
    return kOk;
}

PixelFormat Device::display_format() const {
    return state_->mode_set ? state_->mode_format : display_environment().desktop_format;
}

Result Device::create_surface(const SurfaceDesc& desc, std::shared_ptr<Surface>& out) {
    // The caller's old surface is released first, so every failure below leaves out null.
    out.reset();
    if (!state_->alive) return kGenericFailure;
    if (!state_->cooperative) return kNoCooperativeLevel;
    if (!(desc.flags & kDescCaps)) return kInvalidParams;
    SurfaceDesc made = desc;
    PixelFormat format = display_format();
    const bool primary = (desc.caps & kCapsPrimary) != 0;
    if (primary) {
        if (state_->has_primary) return kPrimaryExists;
        if (state_->mode_set) {
            made.width = state_->mode_width;
            made.height = state_->mode_height;
        } else {
            // The window's client area stands for the desktop this window can see.
            if (!state_->window || state_->window->message_only()) return kNoWindow;
            const window::Size size = state_->window->client_size();
            made.width = size.width;
            made.height = size.height;
        }
        // A primary counts as video memory whatever the caller asked for, so it falls under the
        // memory limit below. Its size and format also come from the mode or the window, not from
        // desc.
        made.caps &= ~(kCapsSystemMemory | kCapsOffscreenPlain);
        made.caps |= kCapsVideoMemory;
    } else {
        if (!(desc.flags & kDescWidth) || !(desc.flags & kDescHeight)) return kInvalidParams;
        if (desc.flags & kDescPixelFormat) format = desc.format;
    }
    if (made.width <= 0 || made.height <= 0 || made.width > 32768 || made.height > 32768) return kInvalidParams;
    if (format.bit_count != 16 && format.bit_count != 24 && format.bit_count != 32) return kInvalidPixelFormat;
    const bool flipping = primary && (desc.flags & kDescBackBufferCount) && desc.back_buffer_count > 0;
    if (flipping && !(state_->cooperative & kCoopExclusive)) return kNoExclusiveMode;
    if (made.caps & kCapsVideoMemory) {
        // The sum is done in 64 bits because 32768 * 32768 * 4 bytes is 2^32. A flipping 640 x 480
        // primary at 32 bits needs 640 * 480 * 4 * 2 = 2457600 bytes.
        const std::uint64_t bytes = std::uint64_t(made.width) * std::uint64_t(made.height) *
                                    std::uint64_t(format.bit_count / 8) * (flipping ? 2u : 1u);
        // The guard ends with this block, so the mutex is free again while the surfaces are
        // constructed.
        std::lock_guard<std::mutex> guard(state_->mutex);
        if (state_->video_used + bytes > display_environment().video_memory) return kOutOfVideoMemory;
    }
    try {
        auto surface = std::make_shared<Surface>(state_, made, format);
        if (flipping) {
            // One back buffer is made however many were asked for. It shares the size and format,
            // and loses the primary, flip and complex caps.
            SurfaceDesc back = made;
            back.caps = (made.caps & ~(kCapsPrimary | kCapsFlip | kCapsComplex)) | kCapsBackBuffer;
            surface->back_buffer_ = std::make_shared<Surface>(state_, back, format);
        }
        out = std::move(surface);
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    return kOk;
}

Result Device::create_clipper(std::shared_ptr<Clipper>& out) {
    out = std::make_shared<Clipper>();
    return kOk;
}

Result Device::get_monitor_frequency(std::uint32_t& hertz) const {
    hertz = 0;
    int rate = display_environment().refresh_rate;
    if (rate < 0) {
        SDL_DisplayMode mode{};
        // SDL is asked only once its video part is running; otherwise the rate stays 0 and the
        // call ends as kUnsupported.
        rate = SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
    }
    if (rate <= 0) return kUnsupported;
    hertz = std::uint32_t(rate);
    return kOk;
}

Result Device::flip_to_gdi_surface() { return state_->alive ? kOk : kGenericFailure; }

Result Device::wait_for_vertical_blank(std::uint32_t) {
    const DisplayEnvironment& environment = display_environment();
    if (environment.wait_vertical_blank) {
        environment.wait_vertical_blank();
        return kOk;
    }
    // The vertical blank of an emulated monitor: the next whole refresh period of the clock.
    std::uint32_t hertz = 60;
    // A failed query has set hertz to 0, so 60 is put back to keep the division below from
    // dividing by zero.
    if (failed(get_monitor_frequency(hertz))) hertz = 60;
    const std::uint64_t period = std::max<std::uint64_t>(1, 1000 / hertz);
    const std::uint64_t now = os::monotonic_ms();
    // At 60 Hz the period is 16 ms; a clock at 1000 gives 1000 % 16 = 8 and sleeps 8 ms. Exactly
    // on a multiple it sleeps a whole period, never zero.
    os::sleep_ms(std::uint32_t(period - now % period));
    return kOk;
}

Result Device::get_scan_line(std::uint32_t& line) const {
    line = 0;
    const DisplayEnvironment& environment = display_environment();
    if (!environment.scan_line) return kUnsupported;
    return environment.scan_line(line);
}

int Device::live_surfaces() const {
    std::lock_guard<std::mutex> guard(state_->mutex);
    return state_->live_surfaces;
}

int Device::presented_frames() const {
    std::lock_guard<std::mutex> guard(state_->mutex);
    return state_->presented;
}

Result direct_draw_create(std::shared_ptr<Device>& out) {
    out = std::make_shared<Device>(1);
    return kOk;
}

Result direct_draw_create_ex(std::shared_ptr<Device>& out) {
    out = std::make_shared<Device>(7);
    return kOk;
}

}  // namespace platform::ddraw
