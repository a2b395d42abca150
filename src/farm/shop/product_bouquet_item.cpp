// A product of a bouquet.
#include "farm/shop/product_bouquet_item.h"

#include <cstdint>

#include "farm/plants/product.h"
#include "farm/rules/game.h"
#include "kestrel/a3d/animation_render.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

// Stands a shared product in for a bouquet item: nearly every answer is asked of the product, and
// without one a neutral value comes back, such as price 0 or zoom 1. The constructor takes the
// position from the product, and set_box() writes it back together with the box number.
QUILL_REGISTER_FACTORY(sun_vale::ProductBouquetItem)

namespace sun_vale {

ProductBouquetItem::ProductBouquetItem(const boost::shared_ptr<Product>& product) : product_(product) {
    if (product_) set_position(product_->bouquet_position());
}

const std::string& ProductBouquetItem::name() const {
    static const std::string none;
    return product_ ? product_->name() : none;
}

BouquetItem::AnimationPtr ProductBouquetItem::animation() {
    // While the product has no render to give, picture_ stays empty and the next call asks again.
    if (!picture_ && product_) {
        const Product::Render& render = product_->a3d_image(product_->name());
        if (render) picture_ = render->animation();
    }
    return picture_;
}

float ProductBouquetItem::scale_k() { return product_ ? product_->shop_zoom() : 1.0f; }

std::int32_t ProductBouquetItem::radius() { return product_ ? product_->node_radius(product_->name()) : 0; }

bool ProductBouquetItem::equal(const BouquetItem& other) const {
    const auto* product = dynamic_cast<const ProductBouquetItem*>(&other);
    // Names are compared, not pointers, so two separate products of one name match.
    return product && product->name() == name();
}

std::int32_t ProductBouquetItem::price() const { return product_ ? product_->sell_price() : 0; }

void ProductBouquetItem::mark_removed() {
    if (product_) product_->set_removed();
}

void ProductBouquetItem::return_to_inventory(Game& game) {
    if (product_) game.add_to_inventory(product_);
}

void ProductBouquetItem::set_box(std::int32_t number) {
    if (!product_) return;
    product_->set_bouquet_position(position());
    product_->set_storage_index(number);
}

InventoryItem* ProductBouquetItem::inventory_item() const { return product_.get(); }

quill::io::OStream& ProductBouquetItem::save(quill::io::OStream& out) const {
    // load() reads the version, the base part and the product in this same order; change both
    // together.
    out.write_int(std::int32_t{0});
    BouquetItem::save(out);
    quill::io::write_item(out, product_);
    return out;
}

quill::io::IStream& ProductBouquetItem::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    BouquetItem::load(in);
    quill::io::read_item(in, product_);
    // The kept picture belongs to the former product; dropping it makes animation() fetch the
    // loaded one's.
    picture_.reset();
    return in;
}

}  // namespace sun_vale
