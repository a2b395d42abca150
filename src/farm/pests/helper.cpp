// The helper creature.
#include "farm/pests/helper.h"

#include <cstdint>

#include "quill/io/stream.h"

namespace sun_vale {

Helper::~Helper() = default;

void Helper::save(quill::io::OStream& out) const { out.write_int(std::int32_t{0}); }

void Helper::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
}

}  // namespace sun_vale
