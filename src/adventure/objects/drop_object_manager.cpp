// The record of the object drops.
#include "adventure/objects/drop_object_manager.h"

#include <cstdint>

#include "quill/io/stream.h"

namespace quill::wander_trail {

io::OStream& DropObjectManager::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(std::int32_t{0});
    return out;
}

io::IStream& DropObjectManager::load(io::IStream& in) {
    std::int32_t version = 0;
    std::int32_t count = 0;
    in.read_int(version);
    in.read_count(count, false);
    return in;
}

}  // namespace quill::wander_trail
