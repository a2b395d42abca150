// The Direct3D 9 object of the software device: the adapter's display mode, mode list and devices.
#pragma once

#include "platform/d3d9/d3d9_types.h"
#include "platform/d3d9/device.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform::d3d9 {

constexpr std::uint32_t kSdkVersion = 32;
constexpr std::uint32_t kDeviceTypeHal = 1;
constexpr std::uint32_t kSoftwareVertexProcessing = 0x20;

// One adapter: the primary screen. Devices made from it draw in software.
class Direct3D {
public:
    // Null for an SDK version other than kSdkVersion.
    static std::unique_ptr<Direct3D> create(std::uint32_t sdk_version);

    // The desktop's mode (from the window layer when the video is started, else 1024 x 768);
    // 32-bit desktops give X8R8G8B8, 16-bit ones R5G6B5.
    Result get_adapter_display_mode(std::uint32_t adapter, DisplayMode& out) const;
    // The screen's modes in a format; the software device lists the desktop's sizes.
    std::uint32_t get_adapter_mode_count(std::uint32_t adapter, Format format) const;
    Result enum_adapter_modes(std::uint32_t adapter, Format format, std::uint32_t index, DisplayMode& out) const;
    // Makes a device for the window of the parameters (or `focus_window` when that is null).
    // The back buffer takes the given size (the window's client size when 0) and format.
    Result create_device(std::uint32_t adapter, std::uint32_t device_type, window::Window* focus_window,
                         std::uint32_t behaviour, PresentParameters& params, std::unique_ptr<Device>& out) const;

    // Test controls: what devices made from now on report, the mode the adapter reports, and a
    // refusal to make devices.
    void set_caps(const Caps& caps) { caps_ = caps; }
    void set_display_mode(const DisplayMode& mode) { mode_override_ = mode; }
    void set_fail_create_device(bool fail) { fail_create_ = fail; }

private:
    Direct3D() = default;

    Caps caps_;
    std::optional<DisplayMode> mode_override_;
    bool fail_create_ = false;
};

}  // namespace platform::d3d9
