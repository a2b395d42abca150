// The flight of a gathered quest item or prize from the field to its point on the panel.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/effects/gather_flight.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace sun_vale {

class Farm;
class InventoryItem;

// Tuned by "root/common/gether_<kind>_effect": a quest item flies to "end_position", a prize
// to "exp_end_position" or "gold_end_position" by its name (else to "end_position"). Its speed
// grows from "start_speed" by "accel" every second.
class GatherBugItemEffectController : public GatherEffectController {
public:
    // For the object factory.
    GatherBugItemEffectController() = default;
    GatherBugItemEffectController(const Point& start, const boost::shared_ptr<InventoryItem>& item, Farm* farm);

    const boost::shared_ptr<InventoryItem>& item() const { return item_; }

private:
    void advance(float seconds) override;

    boost::shared_ptr<InventoryItem> item_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::GatherBugItemEffectController, "class quill::sun_vale::GatherBugItemEffectController")
