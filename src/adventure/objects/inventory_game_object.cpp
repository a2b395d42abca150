// The inventory's items.
#include "adventure/objects/inventory_game_object.h"

#include <cstdint>

#include "adventure/objects/global_inventory_item_game_object.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::InventoryGameObject)

namespace quill::wander_trail {

io::OStream& InventoryGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    io::write_item(out, items_);
    return out;
}

io::IStream& InventoryGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    io::read_item(in, items_);
    return in;
}

void InventoryGameObject::take_game_object(const boost::shared_ptr<GlobalInventoryItemGameObject>& item) {
    if (item) items_.push_back(item);
}

bool InventoryGameObject::has_item(const std::string& item_name) const {
    for (const auto& item : items_)
        if (item && item->item_name() == item_name) return true;
    return false;
}

}  // namespace quill::wander_trail
