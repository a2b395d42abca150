// Clocks over CLOCK_MONOTONIC.
#include "platform/os/clock.h"

#include <poll.h>
#include <sched.h>
#include <time.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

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

namespace {
// The flags line of the first processor names both properties when the counter is steady.
bool cpu_flags_say_steady_counter() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.compare(0, 5, "flags") != 0) continue;
        std::istringstream words(line.substr(line.find(':') + 1));
        bool constant = false, nonstop = false;
        for (std::string word; words >> word;) {
            constant = constant || word == "constant_tsc";
            nonstop = nonstop || word == "nonstop_tsc";
        }
        return constant && nonstop;
    }
    return false;
}
}  // namespace

bool time_stamp_counter_usable() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool usable = cpu_flags_say_steady_counter();
    return usable;
#else
    return false;
#endif
}

std::uint64_t time_stamp_counter() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<std::uint64_t>(performance_counter());
#endif
}

void sleep_ms(std::uint32_t milliseconds) {
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    // Sleeps to a deadline, so that neither a signal nor an early wake shortens the whole. Where
    // the system refuses the sleep call itself (a sandbox's filter), poll with no descriptors
    // waits instead: a caller that means to sleep must never spin.
    struct timespec deadline = now();
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1000);
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000;
    if (deadline.tv_nsec >= 1000000000) {
        deadline.tv_nsec -= 1000000000;
        ++deadline.tv_sec;
    }
    for (;;) {
        const int result = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
        if (result == 0) return;
        if (result != EINTR) break;
    }
    for (;;) {
        const struct timespec t = now();
        const std::int64_t left_ns =
            (static_cast<std::int64_t>(deadline.tv_sec) - t.tv_sec) * 1000000000 + (deadline.tv_nsec - t.tv_nsec);
        if (left_ns <= 0) return;
        if (poll(nullptr, 0, static_cast<int>((left_ns + 999999) / 1000000)) < 0 && errno != EINTR) return;
    }
}

}  // namespace platform::os
