// Clocks over CLOCK_MONOTONIC.
#include "platform/os/clock.h"

#include <sched.h>
#include <time.h>

#include <cerrno>

namespace platform::os {

namespace {
struct timespec now() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}
}  // namespace

std::uint64_t monotonic_ms() {
    const struct timespec t = now();
    return static_cast<std::uint64_t>(t.tv_sec) * 1000u + static_cast<std::uint64_t>(t.tv_nsec) / 1000000u;
}

std::uint32_t tick_count() { return static_cast<std::uint32_t>(monotonic_ms()); }

std::int64_t performance_counter() {
    const struct timespec t = now();
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::int64_t performance_frequency() { return 1000000000; }

void sleep_ms(std::uint32_t milliseconds) {
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    struct timespec left = {static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace platform::os
