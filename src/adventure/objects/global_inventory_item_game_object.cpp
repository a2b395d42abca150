// The global inventory item's record.
#include "adventure/objects/global_inventory_item_game_object.h"

#include <cstdint>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::GlobalInventoryItemGameObject)

namespace quill::wander_trail {

io::OStream& GlobalInventoryItemGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(item_name_);
    return out;
}

io::IStream& GlobalInventoryItemGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(item_name_);
    return in;
}

}  // namespace quill::wander_trail
