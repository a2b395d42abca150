// The flight of a gathered pest's drop.
#include "farm/effects/gather_dropped_bug_item_effect_controller.h"

#include "farm/field/farm_types.h"
#include "farm/plants/dropped_bug_item.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"

// Sends the picture of a gathered pest's drop to the product storage. The constructor reads the
// tuning, asks product_storage_target for the destination and starts the shared flight at the
// item's field zoom. The base class steps it and calls advance, which here runs the curve at a
// constant rate.
QUILL_REGISTER_FACTORY(sun_vale::GatherDroppedBugItemEffectController)

namespace sun_vale {

GatherDroppedBugItemEffectController::GatherDroppedBugItemEffectController(
    const Point& start, const boost::shared_ptr<DroppedBugItem>& item, Farm* farm)
    : GatherEffectController(farm), item_(item) {
    quill::kestrel::KestrelPropertyHolder tuning("root/common/gether_dropped_bug_item_effect", true);
    flight_.read_tuning(tuning, false, false);
    // The target is worked out once, so the flight doesn't turn if the storage fills up on the
    // way.
    const Point end = farm_ ? product_storage_target(*farm_) : Point(0, 0);
    boost::shared_ptr<quill::kestrel::a3d::Animation> picture;
    float scale = 1.0f;
    if (item_) {
        if (const auto& render = item_->animation_render()) picture = render->animation();
        scale = item_->field_zoom();
    }
    flight_.start(start, end, picture, scale);
}

// flight_.speed plays no part here, which is why the constructor doesn't read "start_speed". At
// 0.098, half a second advances the curve by 0.049.
void GatherDroppedBugItemEffectController::advance(float seconds) { flight_.curve.advance(flight_.accel * seconds); }

}  // namespace sun_vale
