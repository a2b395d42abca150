// Event over a condition variable.
#include "platform/os/event.h"

#include <chrono>

namespace platform::os {

Event::Event(EventReset reset, bool initially_set) : reset_(reset), set_(initially_set) {}

void Event::set() {
    // Notified under the lock: a waiter may destroy the event as soon as its wait ends.
    std::lock_guard<std::mutex> lock(mutex_);
    set_ = true;
    if (reset_ == EventReset::manual) signal_.notify_all();
    else signal_.notify_one();
}

void Event::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    set_ = false;
}

bool Event::wait(std::uint32_t timeout_ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto is_set = [this] { return set_; };
    if (timeout_ms == kWaitForever) signal_.wait(lock, is_set);
    else if (!signal_.wait_for(lock, std::chrono::milliseconds(timeout_ms), is_set)) return false;
    if (reset_ == EventReset::automatic) set_ = false;
    return true;
}

bool Event::is_set() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return set_;
}

}  // namespace platform::os
