// The arc that flying things of the farm follow: three keys of a plane curve from a start point
// through a raised middle to an end point, and a clock over it.
#pragma once

#include "game_base/controllers/cubic_interpolator.h"
#include "quill/math/point2.h"
#include "quill/shared_ref.h"

namespace sun_vale {

class InterpolatorManager {
public:
    using Vector = quill::math::Vector2<float>;
    using Curve = quill::g::CubicInterpolator<Vector>;

    // From (200, 200) to (800, 600) in 10 seconds, 30 high; the curve has no keys until rebuilt,
    // and its ends take zero tangents, so the motion starts and ends at rest.
    InterpolatorManager();

    void set_start(const Vector& start) { start_ = start; }
    void set_end(const Vector& end) { end_ = end; }
    void set_duration(float seconds) { duration_ = seconds; }
    // Screen y grows downwards: a positive height lifts the middle of the arc.
    void set_height(float height) { height_ = height; }
    void set_bias(float bias) { curve_->set_bias(bias); }
    void set_tension(float tension) { curve_->set_tension(tension); }
    void set_continuity(float continuity) { curve_->set_continuity(continuity); }

    // The keys start at 0, the raised middle at half the duration and end at the duration; the
    // clock stays where it is.
    void rebuild();
    // The clock stops at the duration.
    void advance(float dt);

    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    // 1 for a duration of 0.
    float progress() const;
    bool is_finished() const { return elapsed_ == duration_; }
    Vector point_at(float time) const { return curve_->value_at(time); }
    Vector current_point() const { return point_at(elapsed_); }
    const Curve& curve() const { return *curve_; }

private:
    quill::SharedRef<Curve> curve_;
    Vector start_{200, 200};
    Vector end_{800, 600};
    float elapsed_ = 0;
    float duration_ = 10;
    float height_ = 30;
};

}  // namespace sun_vale
