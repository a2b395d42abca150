// The machine's display as the DirectDraw stand-in sees it; tests set it to stand for other machines.
#pragma once

#include "platform/ddraw/ddraw_types.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::ddraw {

struct DisplayEnvironment {
    // The desktop's pixel format: what a windowed primary surface and its offscreen surfaces take.
    PixelFormat desktop_format = kFormat888;
    // What a 16-bit full-screen mode gives.
    PixelFormat format16 = kFormat565;
    // Depths a full-screen mode may be set to. The desktop's own mode never changes: a full-screen
    // picture in another mode is scaled onto it.
    std::vector<int> display_depths = {16, 32};
    // Monitor refresh in hertz; -1 asks the video layer, 0 stands for a rate that cannot be read.
    int refresh_rate = -1;
    // Bytes that video-memory surfaces may take together.
    std::uint64_t video_memory = std::uint64_t(256) << 20;
    // Where the beam is. Empty: it cannot be read (Linux has no beam to poll), so tear-free
    // presentation falls back to waiting for the vertical blank.
    std::function<Result(std::uint32_t& line)> scan_line;
    // Waits for the start of the next vertical blank. Empty: sleeps to the next refresh period.
    std::function<void()> wait_vertical_blank;
};

// The process's environment; not locked: set it before the display starts.
DisplayEnvironment& display_environment();
// Back to the machine as it is.
void reset_display_environment();

}  // namespace platform::ddraw
