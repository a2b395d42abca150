// The base of everything that animates: maps the animation's time to a local time of its own
// (start, speed, offset, a range and a wrap mode) and then drives one property of its target.
#pragma once

#include <cstdint>
#include <limits>

#include "quill/io/object.h"
#include "quill/type_name.h"

namespace quill::g {

class ControlledObj;

class Controller : public io::Object {
public:
    static constexpr std::uint16_t kMarker = 0xFF02;
    static constexpr std::uint16_t kMarkerNoDetach = 0xFF01;
    static constexpr std::uint16_t kMarkerOldest = 0xFF00;

    // Wrap modes; any other value wraps back and forth like ping_pong.
    enum Mode : std::int32_t { clamp = 0, loop = 1, ping_pong = 2 };

    Controller() = default;
    // Copies every field but the target, which starts null.
    Controller(const Controller& other);
    Controller& operator=(const Controller& other);

    // The controller record: marker, flags, a null target reference, mode and the range.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Drives the target from the global time t (seconds); nothing when disabled.
    virtual void update(float t) = 0;

    // The local time for the global time t, stored as well; a disabled controller answers the
    // one stored last.
    float local_time(float t);
    float local_time() const { return local_time_; }

    ControlledObj* target() const { return target_; }
    void set_target(ControlledObj* target) { target_ = target; }
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled) { enabled_ = enabled; }
    // A detached controller leaves its owner's list at the owner's next update.
    bool detached() const { return detached_; }
    void set_detached(bool detached) { detached_ = detached; }
    std::int32_t mode() const { return mode_; }
    void set_mode(std::int32_t mode) { mode_ = mode; }
    float begin() const { return begin_; }
    void set_begin(float begin) { begin_ = begin; }
    // +infinity: the range has no end.
    float end() const { return end_; }
    void set_end(float end) { end_ = end; }
    float offset() const { return offset_; }
    void set_offset(float offset) { offset_ = offset; }
    float speed() const { return speed_; }
    void set_speed(float speed) { speed_ = speed; }
    // The global time at which the local time equals the offset.
    float start_time() const { return start_time_; }
    void set_start_time(float start_time) { start_time_ = start_time; }

private:
    ControlledObj* target_ = nullptr;
    bool enabled_ = true;
    bool detached_ = false;
    std::int32_t mode_ = loop;
    float begin_ = 0;
    float end_ = std::numeric_limits<float>::infinity();
    float offset_ = 0;
    float speed_ = 1;
    float start_time_ = 0;
    float local_time_ = 0;
};

}  // namespace quill::g

QUILL_TYPE_NAME(quill::g::Controller, "class quill::g::Controller")
