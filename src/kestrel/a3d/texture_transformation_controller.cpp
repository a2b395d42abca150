// Texture transformation controllers.
#include "kestrel/a3d/texture_transformation_controller.h"

#include <cmath>

#include "kestrel/a3d/map.h"

namespace quill::kestrel::a3d {

// Samples five quantities at the local time, builds a texture matrix from them and hands it to the
// target map. Loading also derives the controller's begin and end from the tracks that the
// subclass lets count.
template <class Track>
void BasicTextureTransformationController<Track>::update(float t) {
    if (!enabled()) return;
    texture_matrix_ = matrix_at(local_time(t));
    if (auto* map = dynamic_cast<Map*>(target())) map->set_texture_matrix(texture_matrix_);
}

template <class Track>
math::Matrix4 BasicTextureTransformationController<Track>::matrix_at(float t) const {
    float q[quantity_count];
    for (int i = 0; i < quantity_count; ++i) q[i] = tracks_[i].empty() ? constants_[i] : tracks_[i].value(t);
    math::Matrix4 m;
    // Row 2 holds the translation. The extra -0.5 puts the texture centre at the origin for the
    // rotation and scale, and the last step moves it back. With offset 0, angle 0 and scale_u 2
    // the entry goes from -0.5 to -1 to -0.5, so u becomes 2u - 0.5 and 0.5 stays in place.
    m.m[2][0] = -q[offset_u] - 0.5f;
    m.m[2][1] = -q[offset_v] - 0.5f;
    if (q[angle] != 0) {
        const float c = std::cos(-q[angle]), s = std::sin(-q[angle]);
        for (auto& row : m.m) {
            // Both values are copied first because row[0] is overwritten before row[1] is computed
            // from it.
            const float x = row[0], y = row[1];
            row[0] = x * c - y * s;
            row[1] = x * s + y * c;
        }
    }
    if (q[scale_u] != 1 || q[scale_v] != 1) m = math::scale(m, math::Vector4f(q[scale_u], q[scale_v], 1, 1));
    m.m[2][0] += 0.5f;
    m.m[2][1] += 0.5f;
    return m;
}

template <class Track>
io::OStream& BasicTextureTransformationController<Track>::save(io::OStream& out) const {
    g::Controller::save(out);
    // The order of Quantity is also the order in the stream, for tracks and constants alike.
    for (const Track& track : tracks_) track.save(out);
    for (float c : constants_) out.write_int(c);
    return out;
}

template <class Track>
io::IStream& BasicTextureTransformationController<Track>::load(io::IStream& in) {
    g::Controller::load(in);
    for (Track& track : tracks_)
        if (in) track.load(in);
    for (float& c : constants_)
        if (in) in.read_int(c);
    // Starting values for a minimum and maximum search: keys from 2 to 5 give 2 and 5. If no track
    // counts, begin stays 100000 and end 0.
    range_begin_ = 100000;
    range_end_ = 0;
    for (const Track& track : tracks_) {
        if (!track_counts_for_range(track)) continue;
        if (track.min_time() < range_begin_) range_begin_ = track.min_time();
        if (track.max_time() > range_end_) range_end_ = track.max_time();
    }
    set_begin(range_begin_);
    set_end(range_end_);
    return in;
}

// The member bodies are in this file, so another track type needs its own line here.
template class BasicTextureTransformationController<g::LinearFloatTrack>;
template class BasicTextureTransformationController<g::DiscreteFloatTrack>;

}  // namespace quill::kestrel::a3d
