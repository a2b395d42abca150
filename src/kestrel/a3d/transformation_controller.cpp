// Records of the transformation controllers.
#include "kestrel/a3d/transformation_controller.h"

#include "kestrel/a3d/record_io.h"
#include "quill/io/pointer_io.h"

namespace quill::g {

// Writes and reads the records of both transformation controllers: the controller part, a leading
// integer, three tracks, then the constants and base matrix that both forms share. After each load
// the time range is worked out again from the tracks that are set.
template <class V, class Q>
void BasicTransformationController<V, Q>::save_fields(io::OStream& out) const {
    write_key_value(out, position_);
    write_key_value(out, rotation_);
    write_key_value(out, scale_);
    write_matrix(out, base_);
}

template <class V, class Q>
bool BasicTransformationController<V, Q>::load_fields(io::IStream& in) {
    if (!read_key_value(in, position_) || !read_key_value(in, rotation_) || !read_key_value(in, scale_)) return false;
    read_matrix(in, base_);
    // The inverse is not in the record. base_transformation starts from it, so it has to be
    // renewed whenever base_ changes.
    base_inverse_ = math::inverse(base_);
    return bool(in);
}

template class BasicTransformationController<LinearVector3Track, LinearQuaternionTrack>;
template class BasicTransformationController<DiscreteVector3Track, DiscreteQuaternionTrack>;

io::OStream& TransformationController::save(io::OStream& out) const {
    Controller::save(out);
    // A negative marker leads the record, and load uses it to tell the layouts apart.
    out.write_int(kMarker);
    io::write_item(out, position_track_);
    io::write_item(out, rotation_track_);
    io::write_item(out, scale_track_);
    save_fields(out);
    return out;
}

io::IStream& TransformationController::load(io::IStream& in) {
    Controller::load(in);
    std::int32_t marker = 0;
    // An integer that is none of the three markers belongs to the position track that follows
    // directly, so the stream goes back over its 4 bytes and the track is read from its start.
    if (in.read_int(marker) && marker != kMarker && marker != kMarkerDiscreteTracks && marker != kMarkerOld)
        step_back(in, 4);
    if (in) {
        io::read_item(in, position_track_);
        io::read_item(in, rotation_track_);
        io::read_item(in, scale_track_);
    }
    // These three items lie between the linear tracks and the shared fields, so they must be
    // consumed for load_fields to start at the right place.
    if (in && marker == kMarkerDiscreteTracks) {
        // Discrete tracks of an older tool: read and dropped.
        SharedRef<DiscreteVector3Track> position;
        SharedRef<DiscreteQuaternionTrack> rotation;
        SharedRef<DiscreteVector3Track> scale;
        io::read_item(in, position);
        io::read_item(in, rotation);
        io::read_item(in, scale);
    }
    if (in) load_fields(in);
    // Runs after a failed read as well, so begin and end match whatever tracks are held then.
    set_range_from_tracks();
    return in;
}

io::OStream& DiscreteTransformationController::save(io::OStream& out) const {
    Controller::save(out);
    out.write_int(std::int32_t{0});
    io::write_item(out, position_track_);
    io::write_item(out, rotation_track_);
    io::write_item(out, scale_track_);
    save_fields(out);
    return out;
}

io::IStream& DiscreteTransformationController::load(io::IStream& in) {
    Controller::load(in);
    std::int32_t version = 0;
    // The value is not compared with anything. Unlike the linear form, this record must have its
    // leading integer, since nothing steps back over it.
    if (in.read_int(version)) {
        io::read_item(in, position_track_);
        io::read_item(in, rotation_track_);
        io::read_item(in, scale_track_);
    }
    if (in) load_fields(in);
    set_range_from_tracks();
    return in;
}

}  // namespace quill::g
