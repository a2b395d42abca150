// A product of a bouquet.
#include "farm/shop/product_bouquet_item.h"

#include <cstdint>

#include "farm/plants/product.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(sun_vale::ProductBouquetItem)

namespace sun_vale {

const std::string& ProductBouquetItem::name() const {
    static const std::string none;
    return product_ ? product_->name() : none;
}

quill::io::OStream& ProductBouquetItem::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    quill::io::write_item(out, product_);
    out.write_bool(replaceable_);
    return out;
}

quill::io::IStream& ProductBouquetItem::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    quill::io::read_item(in, product_);
    in.read_bool(replaceable_);
    return in;
}

}  // namespace sun_vale
