// A product that left its plant and lies on the field: drawn among the field's objects, carried
// to its place by its drop controller, saved with the farm.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>

#include "farm/base/visuals/visual_object.h"
#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class DropProductController;
class Product;
class Vegetation;

// Held by value in the farm's list; copies share the controller, the plant and the product.
class FlyingProduct : public VisualObject {
public:
    FlyingProduct();
    FlyingProduct(const boost::shared_ptr<DropProductController>& controller,
                  const boost::shared_ptr<Vegetation>& vegetation, const boost::shared_ptr<Product>& product,
                  const quill::math::Point2<float>& position, std::int32_t grid_object);
    FlyingProduct(const FlyingProduct&);
    FlyingProduct& operator=(const FlyingProduct&);
    ~FlyingProduct() override;

    // The id of the way-map round blocker holding the product's cell; -1 none.
    std::int32_t grid_object() const { return grid_object_; }
    // The centre of the picture on the field.
    quill::math::Point2<float>& position() { return position_; }
    const quill::math::Point2<float>& position() const { return position_; }
    // A copy of the plant that bore the product.
    const boost::shared_ptr<Vegetation>& vegetation() const { return vegetation_; }
    boost::shared_ptr<DropProductController> controller() const { return controller_; }
    boost::shared_ptr<Product> product() const { return product_; }

    // The bottom edge of the product's picture (y + half its height, truncated).
    std::int32_t draw_priority() override;
    // The picture centred on the position.
    void draw(Brio::Graphics& g) override;

    // Version 0, the controller, the plant and the product as shared references, the position
    // (two floats) and the blocker id.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    // Takes the controller's point; a finished controller is let go, the point stays.
    void follow_controller();

    boost::shared_ptr<DropProductController> controller_;
    boost::shared_ptr<Vegetation> vegetation_;
    boost::shared_ptr<Product> product_;
    quill::math::Point2<float> position_{0.0f, 0.0f};
    std::int32_t grid_object_ = -1;
};

}  // namespace sun_vale
