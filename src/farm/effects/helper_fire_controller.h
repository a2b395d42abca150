// The helper's fire burst over the field, played once and then removed.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/effects/controller.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

// Saved as the base record only: a loaded burst has no render and ends at its first step.
class HelperFireController : public Controller {
public:
    using PointF = quill::math::Point2<float>;

    // For the object factory: no burst, finished.
    HelperFireController() { set_finished(); }
    // "data/bugs/helper/fire_attack_a3d/fire_attack.a3d" of the group "common" at the point;
    // without that animation the controller has finished already.
    explicit HelperFireController(const PointF& position);
    ~HelperFireController() override;

    // Ends once the render's time reaches the animation's play time.
    void update(float seconds) override;
    void draw(Brio::Graphics& g) override;

    const PointF& position() const { return position_; }
    const boost::shared_ptr<quill::kestrel::a3d::AnimationRender>& render() const { return render_; }

private:
    PointF position_{0.0f, 0.0f};
    boost::shared_ptr<quill::kestrel::a3d::AnimationRender> render_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::HelperFireController, "class quill::sun_vale::HelperFireController")
