// A product as a bouquet's request, or lying in a storage box, or put into a place.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "farm/shop/bouquet_item.h"
#include "quill/type_name.h"

namespace sun_vale {

class Product;

class ProductBouquetItem : public BouquetItem {
public:
    // For the object factory: no product.
    ProductBouquetItem() = default;
    // Lies where the product was last put in a box.
    explicit ProductBouquetItem(const boost::shared_ptr<Product>& product);

    const boost::shared_ptr<Product>& product() const { return product_; }
    // The product's name; empty without a product.
    const std::string& name() const;
    // Whether the farm may swap a request of it for a product the farm can grow; not saved.
    bool replaceable() const { return replaceable_; }
    void set_replaceable(bool on) { replaceable_ = on; }

    AnimationPtr animation() override;
    AnimationPtr hint_animation() override { return animation(); }
    float scale_k() override;
    std::int32_t radius() override;
    // Another product item of the same product name.
    bool equal(const BouquetItem& other) const override;
    std::int32_t price() const override;
    void mark_removed() override;
    void mark_removed_if_any() override { mark_removed(); }
    std::string inventory_item_name() const override { return name(); }
    void return_to_inventory(Game& game) override;
    void set_box(std::int32_t number) override;
    InventoryItem* inventory_item() const override;

    // Version 0, the base part, the product as a shared reference.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    boost::shared_ptr<Product> product_;
    AnimationPtr picture_;
    bool replaceable_ = true;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::ProductBouquetItem, "class quill::sun_vale::ProductBouquetItem")
