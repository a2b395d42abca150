// Storage levels as inventory items.
#include "farm/shop/change_capacity_item.h"

#include "farm/shop/change_capacity_obj.h"
#include "quill/io/pointer_io.h"
#include "quill/io/stream.h"

namespace sun_vale {

// Answers the shop's questions about one more storage level by asking capacity_object() anew in
// each call, so each method handles a null building itself. The Game arguments are ignored. save
// and load carry the holder and both names, while level and price stay with the building.
ChangeCapacityItem::ChangeCapacityItem(const quill::SharedRef<GameHolder>& holder, const std::string& name)
    : holder_(holder), name_(name), type_name_(name + "_inventory") {}

std::int32_t ChangeCapacityItem::price() const {
    const ChangeCapacityObj* building = capacity_object();
    return building ? building->next_level_price() : 0;
}

void ChangeCapacityItem::apply(Game& /*game*/) {
    if (ChangeCapacityObj* building = capacity_object()) building->buy_level();
}

bool ChangeCapacityItem::storage_full(Game& /*game*/) const {
    const ChangeCapacityObj* building = capacity_object();
    // Exact opposite of tradeable(): a missing building counts as full here and as not tradeable
    // there.
    return !building || !building->has_next_level();
}

bool ChangeCapacityItem::tradeable() const {
    const ChangeCapacityObj* building = capacity_object();
    return building && building->has_next_level();
}

std::int32_t ChangeCapacityItem::level() const {
    const ChangeCapacityObj* building = capacity_object();
    return building ? building->level() : 0;
}

quill::io::OStream& ChangeCapacityItem::save(quill::io::OStream& out) const {
    // load reads these fields in the same order, so a change here needs its match there.
    out.write_int(std::int32_t{0});
    InventoryItem::save(out);
    quill::io::write_item(out, holder_);
    out.write_std_string(name_);
    out.write_std_string(type_name_);
    return out;
}

quill::io::IStream& ChangeCapacityItem::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    // Read to move past it; nothing below depends on the value.
    in.read_int(version);
    InventoryItem::load(in);
    quill::io::read_item(in, holder_);
    in.read_string(name_);
    in.read_string(type_name_);
    return in;
}

}  // namespace sun_vale
