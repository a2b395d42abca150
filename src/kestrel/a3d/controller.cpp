// The controller's time mapping and record.
#include "kestrel/a3d/controller.h"

#include <cmath>

#include "kestrel/a3d/record_io.h"
#include "quill/io/stream.h"

namespace quill::g {

Controller::Controller(const Controller& other) : io::Object(other) { *this = other; }

Controller& Controller::operator=(const Controller& other) {
    // The target is left out of the assignment: a controller assigned to goes on driving its own
    // object.
    if (this == &other) return *this;
    enabled_ = other.enabled_;
    detached_ = other.detached_;
    mode_ = other.mode_;
    begin_ = other.begin_;
    end_ = other.end_;
    offset_ = other.offset_;
    speed_ = other.speed_;
    start_time_ = other.start_time_;
    local_time_ = other.local_time_;
    return *this;
}

float Controller::local_time(float t) {
    if (!enabled_) return local_time_;
    // With start 10, speed 2 and offset 1, global time 13 gives (13 - 10) * 2 + 1 = 7.
    float local = (t - start_time_) * speed_ + offset_;
    // An endless range is clamped whatever the mode, because wrapping would multiply a zero
    // fraction by an infinite length and give NaN.
    if (mode_ == clamp || end_ == std::numeric_limits<float>::infinity()) {
        if (begin_ > local) local = begin_;
        if (local > end_) local = end_;
    } else {
        const float length = end_ - begin_;
        // An empty or reversed range has nothing to wrap over, and the division below needs a
        // positive length.
        if (length <= 0) {
            local = begin_;
        } else {
            const float u = (local - begin_) / length;
            // Rounding down, not towards zero, keeps the fraction from 0 up to 1 before the range
            // too. For the range 2 to 6, local 9 gives u 1.75, n 1 and fraction 0.75: loop answers
            // 5, ping_pong 3. Local 1 gives u -0.25, n -1 and the same two answers.
            const float n = static_cast<float>(std::floor(static_cast<double>(u)));
            const float fraction = u - n;
            // Evenness through fmod: n may lie far beyond the range of an int.
            if (mode_ == loop || std::fmod(n, 2.0f) == 0) local = begin_ + fraction * length;
            else local = end_ - fraction * length;
        }
    }
    local_time_ = local;
    return local;
}

// The start time and the last local time aren't written, so a load leaves both as they were.
io::OStream& Controller::save(io::OStream& out) const {
    write_u16(out, kMarker);
    write_u8(out, enabled_ ? 1 : 0);
    write_u8(out, detached_ ? 1 : 0);
    out.write_int(std::uint32_t{0});  // the target is never stored: a null reference
    out.write_int(mode_);
    out.write_int(begin_);
    out.write_int(end_);
    out.write_int(offset_);
    out.write_int(speed_);
    return out;
}

io::IStream& Controller::load(io::IStream& in) {
    std::uint16_t marker = 0;
    if (!read_u16(in, marker)) return in;
    // Every marker is at least 0xFF00, so a smaller value is already data and is read again as
    // part of the enabled field.
    if (marker < kMarkerOldest) {
        // No marker: the two bytes belong to the oldest form.
        if (!step_back(in, 2)) return in;
        marker = kMarkerOldest;
    }
    if (marker == kMarkerOldest) {
        std::int32_t enabled = 0;
        if (!in.read_int(enabled)) return in;
        enabled_ = enabled != 0;
        // The oldest form ends here; mode, range, offset and speed keep their present values.
        skip_object_reference(in);
        return in;
    }
    std::uint8_t flag = 0;
    if (!read_u8(in, flag)) return in;
    enabled_ = flag != 0;
    // Records marked 0xFF01 have no detached flag, so it is reset in case the object was detached
    // before loading.
    detached_ = false;
    if (marker >= kMarker) {
        if (!read_u8(in, flag)) return in;
        detached_ = flag != 0;
    }
    skip_object_reference(in);
    in.read_int(mode_);
    // LinearController::load later replaces begin and end with the time range of its track.
    in.read_int(begin_);
    in.read_int(end_);
    in.read_int(offset_);
    in.read_int(speed_);
    return in;
}

}  // namespace quill::g
