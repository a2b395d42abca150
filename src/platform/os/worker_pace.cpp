// The workers' order, their pause and the ordered waits' limit.
#include "platform/os/worker_pace.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/os/clock.h"

namespace platform::os {

namespace {

// Keeps the process-wide settings for worker threads and runs the time-limited waits for them. The
// settings are atomics that any thread may read or change, while the failure handler has a mutex.
// wait_until_worker_done turns a plain test into a timed wait for wait_for_worker, which reports a
// missed limit through the handler or, without one, ends the process.
constexpr std::uint32_t kDefaultWaitLimitMs = 120000;
// Not yet read from the environment.
constexpr std::uint32_t kPauseUnread = 0xFFFFFFFFu;

std::atomic<bool> g_ordered{false};
std::atomic<std::uint32_t> g_pause_ms{kPauseUnread};
std::atomic<std::uint32_t> g_wait_limit_ms{kDefaultWaitLimitMs};

struct FailureHandler {
    std::mutex lock;
    WorkerWaitFailure handler;
};

FailureHandler& failure_handler() {
    static FailureHandler state;
    return state;
}

std::uint32_t pause_from_environment() {
    const char* text = std::getenv("SUNVALE_SLOW_WORKERS_MS");
    if (!text || !*text) return 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    // Text left after the number rejects the whole value: "20ms" stops at "m" and gives 0, while
    // "90000" is cut to 60000.
    if (*end != '\0') {
        std::fprintf(stderr, "SUNVALE_SLOW_WORKERS_MS=%s is not a number of milliseconds: the workers are not slowed\n",
                     text);
        return 0;
    }
    // A minute a pass is slow enough for anything; more would only look like a hang.
    return static_cast<std::uint32_t>(std::min<unsigned long>(value, 60000));
}

void report_wait_failure(const std::string& message) {
    WorkerWaitFailure handler;
    {
        FailureHandler& state = failure_handler();
        std::lock_guard<std::mutex> guard(state.lock);
        // Copied under the lock and called after its release, so a handler may itself call
        // set_worker_wait_failure without a deadlock.
        handler = state.handler;
    }
    if (handler) {
        handler(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    // _Exit runs no destructors or exit handlers, so a stuck worker cannot hold up the end of the
    // process.
    std::_Exit(3);
}

}  // namespace

void set_workers_ordered(bool ordered) { g_ordered = ordered; }

bool workers_ordered() { return g_ordered; }

std::uint32_t worker_pause_ms() {
    std::uint32_t pause = g_pause_ms.load();
    if (pause == kPauseUnread) {
        std::uint32_t unread = kPauseUnread;
        // The first caller to read it sets it; a set_worker_pause_ms in between wins.
        g_pause_ms.compare_exchange_strong(unread, pause_from_environment());
        // Read again, because the exchange may have lost to another thread's value.
        pause = g_pause_ms.load();
    }
    return pause;
}

// The cap also keeps kPauseUnread from being stored, which would send worker_pause_ms back to the
// environment.
void set_worker_pause_ms(std::uint32_t milliseconds) { g_pause_ms = std::min<std::uint32_t>(milliseconds, 60000); }

void pause_worker_pass() {
    if (const std::uint32_t pause = worker_pause_ms()) sleep_ms(pause);
}

std::uint32_t worker_wait_limit_ms() { return g_wait_limit_ms; }

void set_worker_wait_limit_ms(std::uint32_t milliseconds) { g_wait_limit_ms = milliseconds; }

void set_worker_wait_failure(WorkerWaitFailure handler) {
    FailureHandler& state = failure_handler();
    std::lock_guard<std::mutex> guard(state.lock);
    state.handler = std::move(handler);
}

bool wait_for_worker(const std::string& what, const std::function<bool(std::uint32_t milliseconds)>& ended_within) {
    // Read once, so a later change of the limit does not touch a wait already running. With 250 ms
    // and full slices, the waits are 100, 100 and 50.
    const std::uint32_t limit = worker_wait_limit_ms();
    const std::uint64_t start = monotonic_ms();
    for (;;) {
        const std::uint64_t spent = monotonic_ms() - start;
        if (spent >= limit) break;
        // In slices, so that a wait the system cuts short still keeps to the limit.
        if (ended_within(static_cast<std::uint32_t>(std::min<std::uint64_t>(limit - spent, 100)))) return true;
    }
    // A last look without waiting catches a worker that ended at the limit, and is the only look
    // when the limit is 0.
    if (ended_within(0)) return true;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", limit / 1000.0);
    report_wait_failure(std::string("The scenario waited ") + seconds + " s for " + what +
                        ", which did not end: the worker is stuck or far slower than the scenario allows");
    // Reached only when a handler is set and returns.
    return false;
}

bool wait_until_worker_done(const std::string& what, const std::function<bool()>& done) {
    return wait_for_worker(what, [&done](std::uint32_t milliseconds) {
        // Tested before the clock, so a call with 0 milliseconds still asks once.
        if (done()) return true;
        const std::uint64_t until = monotonic_ms() + milliseconds;
        while (monotonic_ms() < until) {
            sleep_ms(1);
            if (done()) return true;
        }
        return false;
    });
}

}  // namespace platform::os
