// The bouquet's record.
#include "farm/shop/bouquet.h"

#include "farm/plants/inventory_item.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace sun_vale {

void Bouquet::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    quill::io::write_item(out, items_);
}

void Bouquet::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    quill::io::read_item(in, items_);
}

}  // namespace sun_vale
