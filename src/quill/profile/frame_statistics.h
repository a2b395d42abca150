// Frame-rate meter: frames per second over half-second windows, shortest/longest frame over two.
#pragma once

#include "quill/profile/stopwatch.h"

#include <cstdint>

namespace quill {

class FrameStatistics {
public:
    explicit FrameStatistics(const sun_vale::StopwatchClock& clock = sun_vale::StopwatchClock::performance_counter());

    // Once per frame; the caller restarts right after, so a frame runs from tick to tick.
    void tick();
    void restart() { frame_timer_.restart(0); }

    float frames_per_second() const { return fps_; }
    float longest_frame_seconds() const;
    uint64_t shortest_frame() const { return shortest_frame_; }
    uint64_t longest_frame() const { return longest_frame_; }

private:
    sun_vale::Stopwatch frame_timer_;
    float fps_ = 0;
    uint64_t frame_count_ = 0;
    uint64_t shortest_frame_ = 10000000000000ull;
    uint64_t longest_frame_ = 0;
    uint64_t half_second_;
    uint64_t two_seconds_;
    sun_vale::Stopwatch fps_timer_;
    sun_vale::Stopwatch window_timer_;
};

}  // namespace quill
