// The flight of a gathered pest's drop.
#include "farm/effects/gather_dropped_bug_item_effect_controller.h"

#include <cstdint>

#include "farm/field/farm.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/shop/product_storage_obj.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(sun_vale::GatherDroppedBugItemEffectController)

namespace sun_vale {

GatherDroppedBugItemEffectController::GatherDroppedBugItemEffectController(
    const Point& start, const boost::shared_ptr<DroppedBugItem>& item, Farm* farm)
    : item_(item), farm_(farm) {
    quill::kestrel::KestrelPropertyHolder tuning("root/common/gether_dropped_bug_item_effect", true);
    flight_.read_tuning(tuning, false, false);
    const Point end = farm_ ? product_storage_target(*farm_) : Point(0, 0);
    boost::shared_ptr<quill::kestrel::a3d::Animation> picture;
    float scale = 1.0f;
    if (item_) {
        if (const auto& render = item_->animation_render()) picture = render->animation();
        scale = item_->field_zoom();
    }
    flight_.start(start, end, picture, scale);
}

void GatherDroppedBugItemEffectController::update(float seconds) {
    if (is_finished()) return;
    if (!flight_.render) {
        set_finished();
        return;
    }
    flight_.curve.advance(flight_.accel * seconds);
    if (!flight_.step(seconds)) return;
    if (farm_) farm_->product_storage().update_progress();
    set_finished();
}

void GatherDroppedBugItemEffectController::draw(Brio::Graphics& g) { flight_.draw(g); }

quill::io::OStream& GatherDroppedBugItemEffectController::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return Controller::save(out);
}

quill::io::IStream& GatherDroppedBugItemEffectController::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    Controller::load(in);
    set_finished();
    return in;
}

}  // namespace sun_vale
