// Frame-rate meter: frames per second over half-second windows, shortest/longest frame over two.
#include "quill/profile/frame_statistics.h"

#include <algorithm>

namespace quill {

// Measures each frame in clock ticks and keeps two independent windows, one for the frame rate and
// one for the extremes. Limits are held in ticks too, so tick() compares without converting. The
// frame rate stays at its last value until the next window closes.
FrameStatistics::FrameStatistics(const sun_vale::StopwatchClock& clock)
    : frame_timer_(clock),
      half_second_(static_cast<uint64_t>(clock.frequency) / 2),
      two_seconds_(static_cast<uint64_t>(clock.frequency) * 2),
      fps_timer_(clock),
      window_timer_(clock) {}

void FrameStatistics::tick() {
    const uint64_t frame = static_cast<uint64_t>(frame_timer_.elapsed_ticks());
    if (static_cast<uint64_t>(window_timer_.elapsed_ticks()) <= two_seconds_) {
        shortest_frame_ = std::min(shortest_frame_, frame);
        longest_frame_ = std::max(longest_frame_, frame);
    } else {
        // The frame that overruns the window opens the next one, so the extremes restart from it.
        shortest_frame_ = longest_frame_ = frame;
        window_timer_.restart(0);
    }
    ++frame_count_;
    if (static_cast<uint64_t>(fps_timer_.elapsed_ticks()) <= half_second_) return;
    const int64_t ms = fps_timer_.elapsed_ms();
    // For example, 31 frames in 516 ms give about 60.08.
    fps_ = ms > 0 ? static_cast<float>(static_cast<double>(frame_count_) * 1000.0 / static_cast<double>(ms)) : 0.0f;
    frame_count_ = 0;
    fps_timer_.restart(0);
}

float FrameStatistics::longest_frame_seconds() const {
    return static_cast<float>(static_cast<double>(longest_frame_) / static_cast<double>(frame_timer_.frequency()));
}

}  // namespace quill
