// Products lying on the field after leaving their plant.
#include "farm/plants/flying_product.h"

#include "farm/effects/drop_product_controller.h"
#include "farm/plants/product.h"
#include "farm/plants/vegetation.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace sun_vale {

// Draws a product at a point that its drop controller moves until the controller finishes.
// draw_priority and draw both fetch the controller's current point first, so neither depends on
// the other having been called. After the finish the controller is dropped and position_ alone
// decides the place. A product saved before that point is written with its controller and goes on
// following it after load.
FlyingProduct::FlyingProduct() = default;

FlyingProduct::FlyingProduct(const boost::shared_ptr<DropProductController>& controller,
                             const boost::shared_ptr<Vegetation>& vegetation, const boost::shared_ptr<Product>& product,
                             const quill::math::Point2<float>& position, std::int32_t grid_object)
    : controller_(controller),
      vegetation_(vegetation),
      product_(product),
      position_(position),
      grid_object_(grid_object) {}

FlyingProduct::FlyingProduct(const FlyingProduct&) = default;
FlyingProduct& FlyingProduct::operator=(const FlyingProduct&) = default;
FlyingProduct::~FlyingProduct() = default;

void FlyingProduct::follow_controller() {
    if (!controller_) return;
    position_ = controller_->position();
    // Tested after the position was copied, so the controller's last point is kept; dropping it
    // first would leave the product where the previous call put it.
    if (controller_->is_finished()) controller_.reset();
}

std::int32_t FlyingProduct::draw_priority() {
    follow_controller();
    const boost::shared_ptr<Brio::Image> picture = product_ ? product_->image(product_->name()) : nullptr;
    // Integer halving: a picture 31 high gives 15, so y 200.6 yields priority 215. Without a
    // picture the priority is y itself, truncated.
    const std::int32_t half_height = picture ? picture->GetHeight() / 2 : 0;
    return static_cast<std::int32_t>(position_.y + static_cast<float>(half_height));
}

void FlyingProduct::draw(Brio::Graphics& g) {
    follow_controller();
    const boost::shared_ptr<Brio::Image> picture = product_ ? product_->image(product_->name()) : nullptr;
    if (!picture) return;
    // Whole-pixel halves, as in draw_priority, keep the sorted edge and the drawn picture in step
    // for odd sizes.
    g.DrawImageF(picture.get(), position_.x - static_cast<float>(picture->GetWidth() / 2),
                 position_.y - static_cast<float>(picture->GetHeight() / 2));
}

void FlyingProduct::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    quill::io::write_item(out, controller_);
    quill::io::write_item(out, vegetation_);
    quill::io::write_item(out, product_);
    out.write_int(position_.x);
    out.write_int(position_.y);
    out.write_int(grid_object_);
}

void FlyingProduct::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    quill::io::read_item(in, controller_);
    quill::io::read_item(in, vegetation_);
    quill::io::read_item(in, product_);
    in.read_coordinate(position_.x, "flying product's position");
    in.read_coordinate(position_.y, "flying product's position");
    in.read_int(grid_object_);
}

}  // namespace sun_vale
