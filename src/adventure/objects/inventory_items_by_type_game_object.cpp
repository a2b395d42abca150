// The by-type slot's names and record.
#include "adventure/objects/inventory_items_by_type_game_object.h"

#include <cstdint>

#include "adventure/objects/items_by_type.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

// Represents a group of searched items in the inventory, taking both its item name and its slot
// name from a shared type record. Saving writes the base slot's state, the scene name and that
// record, in the order load reads them back.
QUILL_REGISTER_FACTORY(quill::wander_trail::InventoryItemsByTypeGameObject)

namespace quill::wander_trail {

InventoryItemsByTypeGameObject::InventoryItemsByTypeGameObject() = default;

InventoryItemsByTypeGameObject::InventoryItemsByTypeGameObject(const std::string& scene_name,
                                                               const boost::shared_ptr<ItemsByType>& items)
    : scene_name_(scene_name), items_by_type_(items) {}

InventoryItemsByTypeGameObject::~InventoryItemsByTypeGameObject() = default;

// A default-built object has no record before load, hence the null check. The slot name and the
// base's node_path are built from this name, so they too change once a record is read.
std::string InventoryItemsByTypeGameObject::object_name() const {
    return items_by_type_ ? items_by_type_->type_name() : std::string();
}

io::OStream& InventoryItemsByTypeGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    InventorySlotGameObject::save(out);
    out.write_std_string(scene_name_);
    io::write_item(out, items_by_type_);
    return out;
}

io::IStream& InventoryItemsByTypeGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    InventorySlotGameObject::load(in);
    in.read_string(scene_name_);
    io::read_item(in, items_by_type_);
    return in;
}

}  // namespace quill::wander_trail
