// One float moving linearly to a target over a given time.
#pragma once

namespace sun_vale {

class FloatTween {
public:
    explicit FloatTween(float value = 0) : value_(value), from_(value), to_(value) {}

    // Begins a movement from the current value; a duration of 0 or less changes nothing.
    void start(float target, float duration);
    // Ends a running movement at its target.
    void finish();
    // Advances a running movement; whether one was running when called.
    bool update(float seconds);

    // Leaves a running movement as it is.
    void set_value(float value) { value_ = value; }
    float value() const { return value_; }
    bool is_active() const { return active_; }
    float target() const { return to_; }

private:
    float value_;
    bool active_ = false;
    float from_;
    float to_;
    float duration_ = 0;
    float elapsed_ = 0;
};

}  // namespace sun_vale
