// Visibility controllers.
#include "kestrel/a3d/visibility_controller.h"

#include <algorithm>

#include "kestrel/a3d/object.h"
#include "quill/io/pointer_io.h"

namespace quill::kestrel::a3d {

// Drives an object's visibility from a key track. load reads in the order save writes: base
// controller, version number, track. It then derives the time range from the track, while update
// only samples the track and skips a target that is no a3d::Object.
template <class Track>
void BasicVisibilityController<Track>::update(float t) {
    if (!enabled()) return;
    const float local = local_time(t);
    if (!visibility_track_) return;
    if (auto* object = dynamic_cast<a3d::Object*>(target())) object->set_visibility(visibility_track_->value(local));
}

template <class Track>
io::OStream& BasicVisibilityController<Track>::save(io::OStream& out) const {
    g::Controller::save(out);
    out.write_int(std::int32_t{0});
    io::write_item(out, visibility_track_);
    return out;
}

template <class Track>
io::IStream& BasicVisibilityController<Track>::load(io::IStream& in) {
    g::Controller::load(in);
    std::int32_t version = 0;
    if (in.read_int(version)) io::read_item(in, visibility_track_);
    // Starts reversed so that min and max take over the track's times: keys from 2 to 5 give 2 and
    // 5.
    range_begin_ = 100000;
    range_end_ = 0;
    if (visibility_track_) {
        range_begin_ = std::min(range_begin_, visibility_track_->min_time());
        range_end_ = std::max(range_end_, visibility_track_->max_time());
    }
    set_begin(range_begin_);
    set_end(range_end_);
    return in;
}

// The member bodies are in this source file, so a further track type needs its own line here.
template class BasicVisibilityController<g::LinearFloatKeyTrack>;
template class BasicVisibilityController<g::DiscreteFloatKeyTrack>;

}  // namespace quill::kestrel::a3d
