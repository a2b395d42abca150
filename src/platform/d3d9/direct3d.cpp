// The Direct3D object: the adapter's mode from the window layer, and device creation.
#include "platform/d3d9/direct3d.h"

#include "platform/window/video.h"
#include "platform/window/window.h"

#include <SDL.h>

namespace platform::d3d9 {

// The texts are string literals: valid for the whole run, and not to be freed.
const char* result_text(Result r) {
    switch (r) {
    case kOk: return "S_OK: the call succeeded";
    case kFail: return "E_FAIL: the call failed";
    case kInvalidCall: return "D3DERR_INVALIDCALL: invalid call or parameter";
    case kOutOfMemory: return "E_OUTOFMEMORY: not enough memory";
    case kDeviceLost: return "D3DERR_DEVICELOST: the device is lost";
    case kDeviceNotReset: return "D3DERR_DEVICENOTRESET: the device is lost and may be reset";
    case kNotAvailable: return "D3DERR_NOTAVAILABLE: not available";
    case kWasStillDrawing: return "D3DERR_WASSTILLDRAWING: the device is still drawing";
    default: return "unknown Direct3D result";
    }
}

// Gives null for any other version, so the caller must check before use.
std::unique_ptr<Direct3D> Direct3D::create(std::uint32_t sdk_version) {
    if (sdk_version != kSdkVersion) return nullptr;
    return std::unique_ptr<Direct3D>(new Direct3D());
}

Result Direct3D::get_adapter_display_mode(std::uint32_t adapter, DisplayMode& out) const {
    // Cleared before the checks, so a refused call leaves a default mode and not the caller's old
    // values.
    out = DisplayMode{};
    if (adapter != 0) return kInvalidCall;
    // The override wins over the desktop, and SDL is not asked at all.
    if (mode_override_) {
        out = *mode_override_;
        return kOk;
    }
    // Stands when video is not up yet or SDL cannot name a usable desktop mode.
    out = DisplayMode{1024, 768, 60, kFormatX8R8G8B8};
    if (window::video_ready()) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            out.width = std::uint32_t(mode.w);
            out.height = std::uint32_t(mode.h);
            // SDL reports a refresh rate of 0 when it does not know it; 60 is given then.
            out.refresh_rate = mode.refresh_rate > 0 ? std::uint32_t(mode.refresh_rate) : 60;
            out.format = SDL_BITSPERPIXEL(mode.format) == 16 ? kFormatR5G6B5 : kFormatX8R8G8B8;
        }
    }
    return kOk;
}

std::uint32_t Direct3D::get_adapter_mode_count(std::uint32_t adapter, Format format) const {
    DisplayMode mode;
    if (failed(get_adapter_display_mode(adapter, mode))) return 0;
    if (format != kFormatX8R8G8B8 && format != kFormatR5G6B5) return 0;
    if (!mode_override_ && window::video_ready()) {
        const int n = SDL_GetNumDisplayModes(0);
        // SDL returns a negative number on error. At least one mode is reported, and
        // enum_adapter_modes fills it from the desktop mode if SDL cannot supply it.
        return n > 0 ? std::uint32_t(n) : 1;
    }
    return 1;
}

Result Direct3D::enum_adapter_modes(std::uint32_t adapter, Format format, std::uint32_t index, DisplayMode& out) const {
    out = DisplayMode{};
    // Also refuses a wrong adapter or an unsupported format, since their count is 0.
    if (index >= get_adapter_mode_count(adapter, format)) return kInvalidCall;
    DisplayMode desktop;
    get_adapter_display_mode(adapter, desktop);
    out = desktop;
    // The format is the one asked for, whatever SDL says of the mode, so both supported formats
    // list the same sizes.
    out.format = format;
    if (!mode_override_ && window::video_ready()) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, int(index), &mode) == 0) {
            out.width = std::uint32_t(mode.w);
            out.height = std::uint32_t(mode.h);
            out.refresh_rate = mode.refresh_rate > 0 ? std::uint32_t(mode.refresh_rate) : 60;
        }
    }
    return kOk;
}

Result Direct3D::create_device(std::uint32_t adapter, std::uint32_t device_type, window::Window* focus_window,
                               std::uint32_t, PresentParameters& params, std::unique_ptr<Device>& out) const {
    // A device already held in `out` is released before anything is checked, and a failure leaves
    // it null.
    out.reset();
    if (adapter != 0 || device_type != kDeviceTypeHal || fail_create_) return kNotAvailable;
    DisplayMode mode;
    if (failed(get_adapter_display_mode(adapter, mode)) || mode.format == kFormatUnknown) return kNotAvailable;
    // Written into the caller's parameters, so the caller sees the window chosen, and done before
    // the device is built from them.
    if (!params.device_window) params.device_window = focus_window;
    out = std::make_unique<Device>(params, caps_, mode);
    return kOk;
}

}  // namespace platform::d3d9
