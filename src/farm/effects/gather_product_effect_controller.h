// The flight of a gathered product's picture from the plant into the farm's product storage.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/effects/gather_flight.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace sun_vale {

class Farm;
class Product;

// Tuned by "root/common/gether_product_effect"; its speed grows from "start_speed" by
// accel x dt^2 / 2 a step, so it stays nearly even.
class GatherProductEffectController : public GatherEffectController {
public:
    // For the object factory.
    GatherProductEffectController() = default;
    GatherProductEffectController(const Point& start, const boost::shared_ptr<Product>& product, Farm* farm);

    const boost::shared_ptr<Product>& product() const { return product_; }

private:
    void advance(float seconds) override;

    boost::shared_ptr<Product> product_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::GatherProductEffectController, "class quill::sun_vale::GatherProductEffectController")
