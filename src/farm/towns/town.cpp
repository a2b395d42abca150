// The town of a location.
#include "farm/towns/town.h"

#include <cstdint>

#include "quill/io/stream.h"

namespace sun_vale {

Town::~Town() = default;

void Town::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(location_);
}

void Town::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(location_);
}

}  // namespace sun_vale
