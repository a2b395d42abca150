// What the three gathering flights share: a picture that flies along an arc to its destination,
// fading and shrinking on the way.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "farm/rules/visuals/interpolator_manager.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
}
namespace quill::kestrel {
class KestrelPropertyHolder;
namespace a3d {
class Animation;
class AnimationRender;
}  // namespace a3d
}  // namespace quill::kestrel

namespace sun_vale {

class Farm;

struct GatherFlight {
    using Point = quill::math::Point2<int>;

    // The keys every flight reads ("curve", "time", "accel", "min_alpha", "min_scale"), with
    // "start_speed" and the curve's bias, tension and continuity where the flight has them.
    void read_tuning(quill::kestrel::KestrelPropertyHolder& tuning, bool start_speed, bool curve_shape);
    // Builds the arc; then, with an animation, a render of it at the start and the scale.
    void start(const Point& from, const Point& to, const boost::shared_ptr<quill::kestrel::a3d::Animation>& animation,
               float scale);
    // Advances the render and places, tints and scales it for the curve's time; true once the
    // curve has ended.
    bool step(float seconds);
    void draw(Brio::Graphics& g);

    Point start_point;
    Point end;
    boost::shared_ptr<quill::kestrel::a3d::AnimationRender> render;
    float speed = 0.0f;
    float accel = 0.098f;
    float start_scale = 1.0f;
    float min_alpha = 0.0f;
    float min_scale = 0.0f;
    InterpolatorManager curve;
};

// The centre of the first bought level of the farm's product storage that has room; with every
// level full, the last bought one; with none bought, level 0's.
quill::math::Point2<int> product_storage_target(Farm& farm);

}  // namespace sun_vale
