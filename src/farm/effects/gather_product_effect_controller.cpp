// The gathered product's flight.
#include "farm/effects/gather_product_effect_controller.h"

#include "farm/plants/product.h"

namespace sun_vale {

GatherProductEffectController::GatherProductEffectController(const Point& start,
                                                             const boost::shared_ptr<Product>& product, Farm* farm)
    : start_(start), product_(product), farm_(farm) {}

void GatherProductEffectController::update(float /*seconds*/) { set_finished(); }

}  // namespace sun_vale
