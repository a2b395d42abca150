// The helper creature ("robin" in the data). The least the running game asks: placed on a farm
// and taken off it, its frame and new-day steps, and the player's call; its walking, work and
// drawing join it with the pests.
#pragma once

#include <cstdint>

#include "quill/profile/stopwatch.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class Farm;

class Helper {
public:
    // The call stopwatch runs from the helper's making, on the clock given (tests give their own).
    explicit Helper(const StopwatchClock& clock = StopwatchClock::performance_counter());
    virtual ~Helper();
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // Placed on the farm: its target and work state start afresh.
    void enter_farm(Farm* farm) { farm_ = farm; }
    // Taken off the farm: its target is dropped.
    void leave_farm() { farm_ = nullptr; }
    Farm* farm() const { return farm_; }
    virtual void update(float /*seconds*/) {}
    void on_new_day() {}

    // Milliseconds since the player last called the helper (or since it was made).
    std::int64_t ms_since_call() const { return call_stopwatch_.elapsed_ms(); }
    // The player's call: the stopwatch starts again, the whistle sounds, and the helper comes
    // when idle.
    void whistle();

    // Version 0; the helper's own state joins its record with the pests.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    Farm* farm_ = nullptr;
    Stopwatch call_stopwatch_;
};

}  // namespace sun_vale
