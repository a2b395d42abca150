// The global inventory item's scene and record.
#include "adventure/objects/global_inventory_item_game_object.h"

#include <cstdint>

#include "adventure/core/scene_paths.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::GlobalInventoryItemGameObject)

namespace quill::wander_trail {

GlobalInventoryItemGameObject::GlobalInventoryItemGameObject(const std::string& item_name)
    : InventoryItemGameObject(common_scene_name(), std::string(), item_name, item_name) {}

std::string GlobalInventoryItemGameObject::scene_name() const { return common_scene_name(); }

io::OStream& GlobalInventoryItemGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    return InventoryItemGameObject::save(out);
}

io::IStream& GlobalInventoryItemGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    if (version > 0) return InventoryItemGameObject::load(in);
    // The first record held the item name alone.
    std::string item_name;
    in.read_string(item_name);
    set_names(common_scene_name(), std::string(), item_name, item_name);
    return in;
}

}  // namespace quill::wander_trail
