// The helper's fire attack over the field, run with the farm's effect controllers.
#pragma once

#include "farm/effects/controller.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace sun_vale {

// So far it keeps where the fire starts and ends at its first step; the fire's animation comes
// with the other effect controllers.
class HelperFireController : public Controller {
public:
    using PointF = quill::math::Point2<float>;

    // For the object factory: finished at its first step.
    HelperFireController() = default;
    explicit HelperFireController(const PointF& position) : position_(position) {}

    void update(float /*seconds*/) override { set_finished(); }
    const PointF& position() const { return position_; }

private:
    PointF position_{0.0f, 0.0f};
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::HelperFireController, "class quill::sun_vale::HelperFireController")
