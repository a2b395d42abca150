// An event threads wait on: manual reset (stays set) or auto reset (wakes one waiter).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform::os {

enum class EventReset { manual, automatic };

constexpr std::uint32_t kWaitForever = 0xFFFFFFFFu;

class Event {
public:
    explicit Event(EventReset reset = EventReset::automatic, bool initially_set = false);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // A manual event wakes every waiter and stays set; an automatic one lets exactly one wait
    // end and clears itself then.
    void set();
    void reset();

    // True when the event was set within `timeout_ms` (kWaitForever: no limit; 0: only tests).
    bool wait(std::uint32_t timeout_ms = kWaitForever);

    bool is_set() const;

private:
    const EventReset reset_;
    mutable std::mutex mutex_;
    std::condition_variable signal_;
    bool set_;
};

}  // namespace platform::os
