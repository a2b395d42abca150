// A stopwatch over the high-resolution counter, with a clock that tests can replace.
#include "quill/profile/stopwatch.h"

#include <atomic>

#include "platform/os/clock.h"

namespace sun_vale {

namespace {

std::atomic<int64_t (*)()> g_counter_source{nullptr};

// The source is looked up at every reading, so replacing it also affects stopwatches that already
// exist, while the frequency they copied stays as it was.
int64_t counter_now() {
    if (int64_t(*source)() = g_counter_source.load(std::memory_order_relaxed)) return source();
    return platform::os::performance_counter();
}

}  // namespace

StopwatchClock StopwatchClock::performance_counter() {
    // Asked once and kept for the whole run; the fallback of 1000 keeps the divisor in elapsed_ms
    // above zero.
    static const int64_t frequency = platform::os::performance_frequency();
    return StopwatchClock{&counter_now, frequency > 0 ? frequency : 1000};
}

void set_performance_counter_source(int64_t (*counter)()) {
    g_counter_source.store(counter, std::memory_order_relaxed);
}

Stopwatch::Stopwatch(const StopwatchClock& clock) : clock_(clock) { restart(0); }

void Stopwatch::restart(int64_t offset) {
    offset_ = offset;
    const int64_t now = clock_.now();
    // With a counter at 500 and an offset of 800 the start is 0, so elapsed_ticks begins at 500,
    // not 800.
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
