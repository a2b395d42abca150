// An interval timer over the high-resolution counter; the frame-rate display runs on one global instance.
#pragma once

#include <cstdint>

namespace Brio {

class HighResolutionTimer {
public:
    // Starts (or restarts) the interval at the counter's current value.
    void Start();
    // Ends the interval; a timer that is not running keeps its last duration.
    void Stop();
    // Milliseconds since Start while running, else the length of the last interval; 0.0 when never started.
    double GetDuration();

    int64_t mStart = 0;
    double mDuration = 0.0;
    bool mRunning = false;

private:
    void UpdateDuration();
};

// The framework's timer for the frame-rate display.
extern HighResolutionTimer gFrameRateTimer;

}  // namespace Brio
