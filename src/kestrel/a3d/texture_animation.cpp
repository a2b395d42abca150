// Texture sequences and switchers.
#include "kestrel/a3d/texture_animation.h"

#include <cmath>

#include "quill/io/container_io.h"

namespace quill::kestrel::a3d {

// Picks the frame to show at a local time, either from elapsed time divided by a fixed frame time
// or from a track of integer keys, and stores the settings behind both. Each load reads the fields
// in the order its save writes them, so the two must change together.
std::int32_t TextureSequence::frame_at(float t) const {
    if (frame_count_ <= 1) return 0;
    // In double and compared before converting: a time far out (or a zero frame time) gives
    // the last frame instead of an out-of-range conversion.
    const double frames = std::fabs(std::trunc(static_cast<double>((t - start_time_) / frame_time_)));
    // Written as a negated test so that NaN, which zero elapsed time over a zero frame time gives,
    // also ends on the last frame. With 10 frames of 0.033 and start 0, t = 0.1 gives 3.03 and so
    // frame 3, and t = -0.1 gives 3 too.
    if (!(frames < static_cast<double>(frame_count_))) return frame_count_ - 1;
    return static_cast<std::int32_t>(frames);
}

io::OStream& TextureSequence::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(frame_time_);
    out.write_int(start_time_);
    out.write_int(frame_count_);
    return out;
}

io::IStream& TextureSequence::load(io::IStream& in) {
    std::int32_t version = 0;
    // The version is read only to move past it. The chain stops at the first failed read, so later
    // fields keep their earlier values.
    if (in.read_int(version) && in.read_int(frame_time_) && in.read_int(start_time_)) in.read_int(frame_count_);
    return in;
}

std::int32_t TextureSwitcher::frame_at(float t) const {
    if (index_track_.empty()) return 0;
    const std::int32_t v = index_track_.value(t);
    // With 4 frames, a key of 9 shows frame 3 and a key of -2 shows frame 0.
    if (v >= frame_count_) return frame_count_ - 1;
    if (v < 0) return 0;
    return v;
}

void TextureSwitcher::add_key(float t, std::int32_t index) { index_track_.add_key({index, t}); }

void TextureSwitcher::clear() {
    frame_count_ = 0;
    index_track_.clear_keys();
    index_track_.set_times(0, 0);
}

io::OStream& TextureSwitcher::save(io::OStream& out) const {
    g::write_u8(out, kVersion);
    out.write_int(end_time_);
    io::write_item(out, names_);
    index_track_.save(out);
    out.write_int(frame_count_);
    out.write_int(begin_time_);
    return out;
}

io::IStream& TextureSwitcher::load(io::IStream& in) {
    std::uint8_t version = 0;
    if (!g::read_u8(in, version) || !in.read_int(end_time_)) return in;
    io::read_item(in, names_);
    if (!in) return in;
    index_track_.load(in);
    in.read_int(frame_count_);
    // A version 0 record ends before this field, so it is reset here rather than left from an
    // earlier use of the object.
    begin_time_ = 0;
    if (version != 0) in.read_int(begin_time_);
    return in;
}

}  // namespace quill::kestrel::a3d
