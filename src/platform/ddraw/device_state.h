// What a device shares with its surfaces; private to the stand-in.
#pragma once

#include "platform/ddraw/ddraw_types.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform::window {
class Window;
}

namespace platform::ddraw {

struct DeviceState {
    std::mutex mutex;  // guards the counters and the present buffer
    bool alive = true;
    window::Window* window = nullptr;
    std::uint32_t cooperative = 0;
    bool mode_set = false;
    int mode_width = 0;
    int mode_height = 0;
    PixelFormat mode_format;
    bool has_primary = false;
    std::uint64_t video_used = 0;
    int live_surfaces = 0;
    int presented = 0;
    std::vector<std::uint32_t> present_buffer;
};

}  // namespace platform::ddraw
