// Animated visibility of an animation object from a linear or a step track.
#pragma once

#include "kestrel/a3d/controller.h"
#include "kestrel/a3d/interpolator.h"
#include "quill/shared_ref.h"

namespace quill::kestrel::a3d {

template <class Track>
class BasicVisibilityController : public g::Controller {
public:
    // When enabled and with a track: the object's visibility becomes the track's value at the
    // local time. Without a track the object is left alone.
    void update(float t) override;

    // Version 0 and the track as a shared reference (or none); begin and end then span the
    // track's keys (100000 to 0 without a track).
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    const SharedRef<Track>& visibility_track() const { return visibility_track_; }
    void set_visibility_track(const SharedRef<Track>& track) { visibility_track_ = track; }
    float range_begin() const { return range_begin_; }
    float range_end() const { return range_end_; }

private:
    SharedRef<Track> visibility_track_;
    float range_begin_ = 0;
    float range_end_ = 1;
};

class VisibilityController : public BasicVisibilityController<g::LinearFloatKeyTrack> {};
class DiscreteVisibilityController : public BasicVisibilityController<g::DiscreteFloatKeyTrack> {};

}  // namespace quill::kestrel::a3d

QUILL_TYPE_NAME(quill::kestrel::a3d::VisibilityController, "class quill::kestrel::a3d::VisibilityController")
QUILL_TYPE_NAME(quill::kestrel::a3d::DiscreteVisibilityController,
                "class quill::kestrel::a3d::DiscreteVisibilityController")
