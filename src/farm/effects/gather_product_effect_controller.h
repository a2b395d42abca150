// The flight of a gathered product's picture from the plant to the farm's panel.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/effects/controller.h"
#include "quill/math/point2.h"

namespace sun_vale {

class Farm;
class Product;

// So far it keeps what the flight needs (where it starts, the product, the farm) and ends at its
// first step; the flight itself comes with the other effect controllers.
class GatherProductEffectController : public Controller {
public:
    using Point = quill::math::Point2<int>;

    GatherProductEffectController(const Point& start, const boost::shared_ptr<Product>& product, Farm* farm);

    void update(float seconds) override;

    const Point& start() const { return start_; }
    const boost::shared_ptr<Product>& product() const { return product_; }
    Farm* farm() const { return farm_; }

private:
    Point start_;
    boost::shared_ptr<Product> product_;
    Farm* farm_;
};

}  // namespace sun_vale
