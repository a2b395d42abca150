// A stopwatch over the high-resolution counter, with a clock that tests can replace.
#include "quill/profile/stopwatch.h"

#include "platform/os/clock.h"

namespace sun_vale {

StopwatchClock StopwatchClock::performance_counter() {
    static const int64_t frequency = platform::os::performance_frequency();
    return StopwatchClock{&platform::os::performance_counter, frequency > 0 ? frequency : 1000};
}

Stopwatch::Stopwatch(const StopwatchClock& clock) : clock_(clock) { restart(0); }

void Stopwatch::restart(int64_t offset) {
    offset_ = offset;
    const int64_t now = clock_.now();
    start_ = now > offset ? now - offset : 0;
}

int64_t Stopwatch::elapsed_ticks() const { return paused_ ? offset_ : clock_.now() - start_; }

int64_t Stopwatch::elapsed_ms() const {
    const int64_t ticks = elapsed_ticks();
    const int64_t f = clock_.frequency;
    // Split so that ticks x 1000 cannot overflow.
    return ticks / f * 1000 + ticks % f * 1000 / f;
}

}  // namespace sun_vale
