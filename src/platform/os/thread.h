// A thread of the program: start with a function, wait for its end, its system id.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::os {

// The calling thread's system id (the kernel's thread id, as debuggers show it).
std::uint32_t current_thread_id();

// Not copyable; movable. A thread still running when its Thread is destroyed is waited for,
// unless it was detached.
class Thread {
public:
    Thread();
    ~Thread();
    Thread(Thread&& other) noexcept;
    Thread& operator=(Thread&& other) noexcept;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts `body` on a new thread; false when this Thread already has one or the system
    // refuses. Returns once the new thread's id is known.
    bool start(std::function<void()> body);

    // True when the body has returned within `timeout_ms` (kWaitForever of event.h: no limit).
    bool wait(std::uint32_t timeout_ms);

    // Waits for the end and releases the thread; nothing happens without one.
    void join();

    // Lets the thread run on alone (for a helper that is abandoned after a time-out).
    void detach();

    bool running() const;  // started, not yet joined or detached
    std::uint32_t id() const { return id_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    std::uint32_t id_ = 0;
};

}  // namespace platform::os
