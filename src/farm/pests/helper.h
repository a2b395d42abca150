// The helper creature ("robin" in the data). The least the running game asks: placed on a farm
// and taken off it, its frame and new-day steps, and the player's call; its walking, work and
// drawing join it with the pests.
#pragma once

#include <cstdint>

#include "quill/math/point2.h"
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

    // Where it stands and the radius its clicks count in.
    const quill::math::Point2<float>& position() const { return position_; }
    void set_position(const quill::math::Point2<float>& position) { position_ = position; }
    std::int32_t radius() const { return radius_; }
    void set_radius(std::int32_t radius) { radius_ = radius; }
    bool wants_water() const { return wants_water_; }
    void set_wants_water(bool on) { wants_water_ = on; }
    // Not while it wants water; else once 15000 ms, less the bonus
    // "percent_decreas_time_to_robin_candle" of them, passed since its last click.
    bool ready_for_click() const;
    // The player's click: the sound, and its waiting starts again.
    void take_click();
    // The player's water: the sound, and its thirst is over.
    void drink();

    // Version 0; the helper's own state joins its record with the pests.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    Farm* farm_ = nullptr;
    Stopwatch call_stopwatch_;
    Stopwatch click_stopwatch_;
    quill::math::Point2<float> position_{0.0f, 0.0f};
    std::int32_t radius_ = 30;
    bool wants_water_ = false;
};

}  // namespace sun_vale
