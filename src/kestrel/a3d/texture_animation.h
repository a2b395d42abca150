// Frame-by-frame texture animations: which frame of a map shows at a local time. A sequence
// steps through its frames at a fixed rate; a switcher follows a track of frame indices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kestrel/a3d/interpolator.h"
#include "quill/io/object.h"
#include "quill/type_name.h"

namespace quill::kestrel::a3d {

class TextureAnimation : public io::Object {
public:
    io::OStream& save(io::OStream& out) const override { return out; }
    io::IStream& load(io::IStream& in) override { return in; }

    virtual std::int32_t frame_at(float t) const = 0;
    virtual float begin_time() const = 0;
    virtual float end_time() const = 0;
};

class TextureSequence : public TextureAnimation {
public:
    // Frame 0 for one frame or none; else the whole frames since the start, counted both ways
    // from it, up to the last frame.
    std::int32_t frame_at(float t) const override;
    float begin_time() const override { return start_time_; }
    float end_time() const override { return static_cast<float>(frame_count_) * frame_time_ + start_time_; }

    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    std::int32_t frame_count() const { return frame_count_; }
    void set_frame_count(std::int32_t count) { frame_count_ = count; }
    float frame_time() const { return frame_time_; }
    void set_frame_time(float seconds) { frame_time_ = seconds; }
    float start_time() const { return start_time_; }
    void set_start_time(float seconds) { start_time_ = seconds; }

private:
    std::int32_t frame_count_ = 0;
    float frame_time_ = 0.033f;
    float start_time_ = 0;
};

class TextureSwitcher : public TextureAnimation {
public:
    static constexpr std::uint8_t kVersion = 1;

    // The track's index at t, kept within the frames; 0 without keys.
    std::int32_t frame_at(float t) const override;
    float begin_time() const override { return begin_time_; }
    float end_time() const override { return end_time_; }

    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Shows frame `index` from time t on.
    void add_key(float t, std::int32_t index);
    // No frames and no keys; the track's range becomes 0 to 0.
    void clear();

    std::int32_t frame_count() const { return frame_count_; }
    void set_frame_count(std::int32_t count) { frame_count_ = count; }
    const g::DiscreteIntTrack& index_track() const { return index_track_; }
    std::vector<std::string>& names() { return names_; }
    void set_begin_time(float t) { begin_time_ = t; }
    void set_end_time(float t) { end_time_ = t; }

private:
    std::vector<std::string> names_;
    std::int32_t frame_count_ = 0;
    g::DiscreteIntTrack index_track_;
    float end_time_ = 1e12f;
    float begin_time_ = 0;
};

}  // namespace quill::kestrel::a3d

QUILL_TYPE_NAME(quill::kestrel::a3d::TextureAnimation, "class quill::kestrel::a3d::TextureAnimation")
QUILL_TYPE_NAME(quill::kestrel::a3d::TextureSequence, "class quill::kestrel::a3d::TextureSequence")
QUILL_TYPE_NAME(quill::kestrel::a3d::TextureSwitcher, "class quill::kestrel::a3d::TextureSwitcher")
