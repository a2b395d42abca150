// A product as a bouquet's request or as the item put in its place.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "quill/io/object.h"
#include "quill/type_name.h"

namespace sun_vale {

class Product;

// The least the farm's bouquets ask: the product, its name and whether a request of it may be
// swapped for a product the farm can grow. Its picture, position and match rules join it with
// the bouquets screen.
class ProductBouquetItem : public quill::io::Object {
public:
    // For the object factory: no product.
    ProductBouquetItem() = default;
    explicit ProductBouquetItem(const boost::shared_ptr<Product>& product) : product_(product) {}

    const boost::shared_ptr<Product>& product() const { return product_; }
    // The product's name; empty without a product.
    const std::string& name() const;
    bool replaceable() const { return replaceable_; }
    void set_replaceable(bool on) { replaceable_ = on; }

    // Version 0, the product as a shared reference, the flag.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    boost::shared_ptr<Product> product_;
    bool replaceable_ = true;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::ProductBouquetItem, "class quill::sun_vale::ProductBouquetItem")
