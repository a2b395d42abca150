// The gathered product's flight.
#include "farm/effects/gather_product_effect_controller.h"

#include "farm/field/farm_types.h"
#include "farm/plants/product.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"

// Flies a product's picture along a curve from the plant to the farm's storage: the constructor
// reads the tuning before it starts the flight, and advance then moves the curve on step by step.
QUILL_REGISTER_FACTORY(sun_vale::GatherProductEffectController)

namespace sun_vale {

GatherProductEffectController::GatherProductEffectController(const Point& start,
                                                             const boost::shared_ptr<Product>& product, Farm* farm)
    : GatherEffectController(farm), product_(product) {
    quill::kestrel::KestrelPropertyHolder tuning("root/common/gether_product_effect", true);
    flight_.read_tuning(tuning, true, true);
    const Point end = farm_ ? product_storage_target(*farm_) : Point(0, 0);
    boost::shared_ptr<quill::kestrel::a3d::Animation> picture;
    float scale = 1.0f;
    if (product_) {
        // Without a product or a render the flight starts with a null picture; without a product
        // the scale stays 1.
        if (const auto& render = product_->a3d_image(product_->name())) picture = render->animation();
        scale = product_->field_zoom();
    }
    flight_.start(start, end, picture, scale);
}

void GatherProductEffectController::advance(float seconds) {
    // The speed rises before the move: speed 200, accel 100 and a step of 0.1 give 200.5, then
    // 20.05 along the curve.
    flight_.speed += flight_.accel * seconds * seconds / 2.0f;
    flight_.curve.advance(flight_.speed * seconds);
}

}  // namespace sun_vale
