// What the three gathering flights share: a picture that flies along an arc to its destination,
// fading and shrinking on the way.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "farm/base/visuals/interpolator_manager.h"
#include "farm/effects/controller.h"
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

// A gathering flight as an effect controller: each kind brings its own speed rule; the flight
// ends at once without a picture, refreshes the product storage's display when it lands, and
// saves only its version and the base record, so a loaded one has ended.
class GatherEffectController : public Controller {
public:
    using Point = quill::math::Point2<int>;

    void update(float seconds) override;
    void draw(Brio::Graphics& g) override;

    const Point& start() const { return flight_.start_point; }
    const Point& end() const { return flight_.end; }
    Farm* farm() const { return farm_; }
    const GatherFlight& flight() const { return flight_; }

    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

protected:
    explicit GatherEffectController(Farm* farm = nullptr) : farm_(farm) {}
    // Moves the flight along its curve by one step of its own speed rule.
    virtual void advance(float seconds) = 0;

    Farm* farm_ = nullptr;
    GatherFlight flight_;
};

// The centre of the first bought level of the farm's product storage that has room; with every
// level full, the last bought one; with none bought, level 0's.
quill::math::Point2<int> product_storage_target(Farm& farm);

}  // namespace sun_vale
