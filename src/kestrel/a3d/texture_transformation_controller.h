// Animated texture matrices: offsets, scales and an angle from five tracks (or constants),
// applied about the texture centre. The linear form and its discrete twin.
#pragma once

#include "kestrel/a3d/controller.h"
#include "kestrel/a3d/interpolator.h"
#include "quill/math/matrix4.h"

namespace quill::kestrel::a3d {

template <class Track>
class BasicTextureTransformationController : public g::Controller {
public:
    enum Quantity { offset_u, offset_v, scale_u, scale_v, angle, quantity_count };

    // When enabled: the matrix at the local time, kept and copied to the target map.
    void update(float t) override;

    // Moves texture coordinates by (-u, -v), then rotates them by -angle and scales them by
    // (su, sv) about (0.5, 0.5). A track without keys gives way to its constant.
    math::Matrix4 matrix_at(float t) const;

    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    Track& track(Quantity q) { return tracks_[q]; }
    const Track& track(Quantity q) const { return tracks_[q]; }
    float constant(Quantity q) const { return constants_[q]; }
    void set_constant(Quantity q, float value) { constants_[q] = value; }
    const math::Matrix4& texture_matrix() const { return texture_matrix_; }
    float range_begin() const { return range_begin_; }
    float range_end() const { return range_end_; }

protected:
    // After reading: the span of the tracks that take part (subclass rule), as begin and end.
    virtual bool track_counts_for_range(const Track& track) const = 0;

    Track tracks_[quantity_count];
    float constants_[quantity_count] = {0, 0, 1, 1, 0};
    float range_begin_ = 0;
    float range_end_ = 1;
    math::Matrix4 texture_matrix_;
};

class TextureTransformationController : public BasicTextureTransformationController<g::LinearFloatTrack> {
protected:
    // Only tracks that hold keys.
    bool track_counts_for_range(const g::LinearFloatTrack& track) const override { return !track.empty(); }
};

class DiscreteTextureTransformationController : public BasicTextureTransformationController<g::DiscreteFloatTrack> {
protected:
    // Every track: an empty one's range (largest float to smallest positive float) moves
    // only an end of 0.
    bool track_counts_for_range(const g::DiscreteFloatTrack&) const override { return true; }
};

}  // namespace quill::kestrel::a3d

QUILL_TYPE_NAME(quill::kestrel::a3d::TextureTransformationController,
                "class quill::kestrel::a3d::TextureTransformationController")
QUILL_TYPE_NAME(quill::kestrel::a3d::DiscreteTextureTransformationController,
                "class quill::kestrel::a3d::DiscreteTextureTransformationController")
