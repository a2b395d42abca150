// The flight of a gathered pest's drop from the field into the farm's product storage.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/effects/gather_flight.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace sun_vale {

class DroppedBugItem;
class Farm;

// Tuned by "root/common/gether_dropped_bug_item_effect"; the curve's time runs at "accel".
class GatherDroppedBugItemEffectController : public GatherEffectController {
public:
    // For the object factory.
    GatherDroppedBugItemEffectController() = default;
    GatherDroppedBugItemEffectController(const Point& start, const boost::shared_ptr<DroppedBugItem>& item, Farm* farm);

    const boost::shared_ptr<DroppedBugItem>& item() const { return item_; }

private:
    void advance(float seconds) override;

    boost::shared_ptr<DroppedBugItem> item_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::GatherDroppedBugItemEffectController,
                "class quill::sun_vale::GatherDroppedBugItemEffectController")
