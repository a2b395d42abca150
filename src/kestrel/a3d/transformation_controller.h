// Controllers that turn position, rotation and scale tracks (or constants) into a matrix:
// linear tracks, and the discrete twin with step tracks.
#pragma once

#include "kestrel/a3d/controller.h"
#include "kestrel/a3d/interpolator.h"
#include "quill/math/matrix4.h"
#include "quill/shared_ref.h"

namespace quill::g {

// The fields and the matrix of both forms; Vector3Track and QuaternionTrack are the track
// classes of one family.
template <class Vector3Track, class QuaternionTrack>
class BasicTransformationController : public Controller {
public:
    // Nothing when disabled; else the matrix at the local time, kept for the owner. The
    // target is not changed.
    void update(float t) override {
        if (!enabled()) return;
        matrix_at(matrix_, local_time(t));
    }

    // The transformation at local time t, the controller left as it is.
    virtual void matrix_at(math::Matrix4& out, float t) const = 0;

    const math::Matrix4& matrix() const { return matrix_; }
    const math::Matrix4& base() const { return base_; }
    const math::Matrix4& base_inverse() const { return base_inverse_; }
    void set_base_matrix(const math::Matrix4& base) {
        base_ = base;
        base_inverse_ = math::inverse(base);
    }
    // The constants used where a track is missing.
    const math::Vector3f& position() const { return position_; }
    void set_position(const math::Vector3f& position) { position_ = position; }
    const math::Quaternionf& rotation() const { return rotation_; }
    void set_rotation(const math::Quaternionf& rotation) { rotation_ = rotation; }
    const math::Vector3f& scale() const { return scale_; }
    void set_scale(const math::Vector3f& scale) { scale_ = scale; }

    const SharedRef<Vector3Track>& position_track() const { return position_track_; }
    void set_position_track(const SharedRef<Vector3Track>& track) { position_track_ = track; }
    const SharedRef<QuaternionTrack>& rotation_track() const { return rotation_track_; }
    void set_rotation_track(const SharedRef<QuaternionTrack>& track) { rotation_track_ = track; }
    const SharedRef<Vector3Track>& scale_track() const { return scale_track_; }
    void set_scale_track(const SharedRef<Vector3Track>& track) { scale_track_ = track; }

    float range_begin() const { return range_begin_; }
    float range_end() const { return range_end_; }
    // The range spans the keys of every track that is set (100000 to 0 without any); it
    // becomes the controller's begin and end.
    void set_range_from_tracks() {
        range_begin_ = 100000;
        range_end_ = 0;
        widen(position_track_.get());
        widen(rotation_track_.get());
        widen(scale_track_.get());
        set_begin(range_begin_);
        set_end(range_end_);
    }

protected:
    // (v x base^-1) scaled, rotated by the conjugate of the rotation, then moved. A track that
    // is set but holds no key counts as missing.
    void base_transformation(math::Matrix4& m, float t) const {
        const math::Vector3f p = position_track_ && !position_track_->empty() ? position_track_->value(t) : position_;
        const math::Vector3f s = scale_track_ && !scale_track_->empty() ? scale_track_->value(t) : scale_;
        const math::Quaternionf q =
            rotation_track_ && !rotation_track_->empty() ? math::normalize(rotation_track_->value(t)) : rotation_;
        m = math::scale(base_inverse_, math::Vector4f(s.x, s.y, s.z, 1));
        m = math::rotate(m, math::rotation_matrix(math::conjugate(q)));
        m = math::translate(m, p);
    }

    template <class Track>
    void widen(const Track* track) {
        if (!track) return;
        if (track->min_time() < range_begin_) range_begin_ = track->min_time();
        if (track->max_time() > range_end_) range_end_ = track->max_time();
    }

    // The fields after the controller record that both forms share in order.
    void save_fields(io::OStream& out) const;
    bool load_fields(io::IStream& in);

    SharedRef<Vector3Track> position_track_;
    SharedRef<QuaternionTrack> rotation_track_;
    SharedRef<Vector3Track> scale_track_;
    math::Vector3f position_;
    math::Quaternionf rotation_;
    math::Vector3f scale_{1, 1, 1};
    float range_begin_ = 0;
    float range_end_ = 1;
    math::Matrix4 matrix_;
    math::Matrix4 base_;
    math::Matrix4 base_inverse_;
};

class TransformationController : public BasicTransformationController<LinearVector3Track, LinearQuaternionTrack> {
public:
    static constexpr std::int32_t kMarker = -254;
    static constexpr std::int32_t kMarkerDiscreteTracks = -255;
    static constexpr std::int32_t kMarkerOld = -256;

    void matrix_at(math::Matrix4& out, float t) const override { base_transformation(out, t); }

    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;
};

class DiscreteTransformationController
    : public BasicTransformationController<DiscreteVector3Track, DiscreteQuaternionTrack> {
public:
    // As the linear form, then x base.
    void matrix_at(math::Matrix4& out, float t) const override {
        base_transformation(out, t);
        out = math::multiply(out, base_);
    }

    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;
};

}  // namespace quill::g

QUILL_TYPE_NAME(quill::g::TransformationController, "class quill::g::TransformationController")
QUILL_TYPE_NAME(quill::g::DiscreteTransformationController, "class quill::g::DiscreteTransformationController")
