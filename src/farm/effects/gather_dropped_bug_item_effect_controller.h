// The flight of a gathered pest's drop from the field into the farm's product storage.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/effects/controller.h"
#include "farm/effects/gather_flight.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace sun_vale {

class DroppedBugItem;
class Farm;

// Tuned by "root/common/gether_dropped_bug_item_effect"; the curve's time runs at "accel".
class GatherDroppedBugItemEffectController : public Controller {
public:
    using Point = quill::math::Point2<int>;

    // For the object factory.
    GatherDroppedBugItemEffectController() = default;
    GatherDroppedBugItemEffectController(const Point& start, const boost::shared_ptr<DroppedBugItem>& item, Farm* farm);

    // Without a picture the flight ends at once; at its end the storage's display is refreshed.
    void update(float seconds) override;
    void draw(Brio::Graphics& g) override;

    const Point& start() const { return flight_.start_point; }
    const Point& end() const { return flight_.end; }
    const boost::shared_ptr<DroppedBugItem>& item() const { return item_; }
    Farm* farm() const { return farm_; }
    const GatherFlight& flight() const { return flight_; }

    // Version 0 and the base record; a loaded flight has ended.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    boost::shared_ptr<DroppedBugItem> item_;
    Farm* farm_ = nullptr;
    GatherFlight flight_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::GatherDroppedBugItemEffectController,
                "class quill::sun_vale::GatherDroppedBugItemEffectController")
