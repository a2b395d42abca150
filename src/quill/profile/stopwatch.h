// A stopwatch over the high-resolution counter, with a clock that tests can replace.
#pragma once

#include <cstdint>

namespace sun_vale {

// Where a stopwatch reads time: a counter and its ticks per second.
struct StopwatchClock {
    int64_t (*now)();
    int64_t frequency;

    // The monotonic high-resolution counter of the platform, or the source that replaces it.
    static StopwatchClock performance_counter();
};

// Makes every performance-counter clock read `counter` (nanoseconds, as the platform's counter)
// in place of the platform's; nullptr brings the platform's back. A scripted run hands over its
// stepped clock, so that timers measured in the game's time do not follow the machine's speed.
void set_performance_counter_source(int64_t (*counter)());

class Stopwatch {
public:
    explicit Stopwatch(const StopwatchClock& clock = StopwatchClock::performance_counter());

    // Starts again, `offset` ticks ago (never before the counter's zero).
    void restart(int64_t offset = 0);
    // Ticks since the start (the offset while paused).
    int64_t elapsed_ticks() const;
    int64_t elapsed_ms() const;
    int64_t frequency() const { return clock_.frequency; }

private:
    StopwatchClock clock_;
    int64_t start_ = 0;
    int64_t offset_ = 0;
    bool paused_ = false;
};

}  // namespace sun_vale
