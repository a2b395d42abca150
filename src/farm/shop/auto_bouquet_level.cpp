// The player's automatic bouquet level of one bouquet name.
#include "farm/shop/auto_bouquet_level.h"

#include "quill/io/stream.h"

namespace sun_vale {

void AutoBouquetLevel::save(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(0));
    out.write_int(count_);
}

void AutoBouquetLevel::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(count_);
}

}  // namespace sun_vale
