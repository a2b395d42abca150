// The fall of a product from its plant to the field point where it lands.
#pragma once

#include "farm/effects/controller.h"
#include "kestrel/math/gravity_path.h"
#include "kestrel/math/positions_path_walker.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace sun_vale {

// Carries a point along the straight way from the start to the end, at 500 pixels a second
// and 100 more every second; the flying product reads the point.
class DropProductController : public Controller {
public:
    using Point = quill::math::Point2<int>;

    // For the object factory: finished at once, at (0, 0).
    DropProductController();
    DropProductController(const Point& start, const Point& end);
    // The walker points at this object's path.
    DropProductController(const DropProductController&) = delete;
    DropProductController& operator=(const DropProductController&) = delete;

    void update(float seconds) override;
    const quill::math::Point2<float>& position() const { return position_; }
    const Point& end() const { return end_; }

    // Version 0, the base record, the end point. Loading ends the fall at the end point.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    quill::math::Point2<float> position_{0.0f, 0.0f};
    Point end_;
    quill::kestrel::PositionsPath path_;
    quill::kestrel::PositionsPathWalker walker_{&path_};
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::DropProductController, "class quill::sun_vale::DropProductController")
