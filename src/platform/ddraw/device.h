// The DirectDraw object of the stand-in: cooperative level, display mode, surfaces, clipper, vertical blank.
#pragma once

#include "platform/ddraw/ddraw_types.h"
#include "platform/ddraw/surface.h"

#include <cstdint>
#include <memory>

namespace platform::window {
class Window;
}

namespace platform::ddraw {

struct DeviceState;

// Binds blits to a window: a surface holding one cuts rectangles to its own edges instead of refusing them.
class Clipper {
public:
    Result set_window(window::Window* window);
    window::Window* window() const { return window_; }

private:
    window::Window* window_ = nullptr;
};

// The primary surface is the window's client area (windowed) or the full-screen picture, shown
// through the window's present: the desktop mode never changes, a full-screen mode is scaled.
// The window must outlive the device.
class Device {
public:
    // version 7 for the newer interface, 1 for the older; both behave alike here.
    explicit Device(int version);
    // Every surface made by this device is lost from now on.
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    int version() const { return version_; }

    // kCoopNormal, or kCoopExclusive | kCoopFullScreen, which turns the window full screen.
    Result set_cooperative_level(window::Window* window, std::uint32_t flags);
    // Needs exclusive access; the depth must be one the environment accepts.
    Result set_display_mode(int width, int height, int bit_count);

    Result create_surface(const SurfaceDesc& desc, std::shared_ptr<Surface>& out);
    Result create_clipper(std::shared_ptr<Clipper>& out);

    Result get_monitor_frequency(std::uint32_t& hertz) const;
    Result flip_to_gdi_surface();
    Result wait_for_vertical_blank(std::uint32_t flags);
    // The beam's line; kVerticalBlankInProgress during the blank; kUnsupported when it cannot be read.
    Result get_scan_line(std::uint32_t& line) const;

    // The format surfaces take unless asked otherwise.
    PixelFormat display_format() const;
    // Surfaces of this device that are still alive, for tests.
    int live_surfaces() const;
    // Pictures handed to the window, for tests.
    int presented_frames() const;

private:
    int version_;
    std::shared_ptr<DeviceState> state_;
};

// The two entry points the display resolves from the DirectDraw library.
Result direct_draw_create(std::shared_ptr<Device>& out);
Result direct_draw_create_ex(std::shared_ptr<Device>& out);

}  // namespace platform::ddraw
