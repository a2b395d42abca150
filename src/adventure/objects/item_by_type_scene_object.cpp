// The item by type's type and record.
#include "adventure/objects/item_by_type_scene_object.h"

#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Saves a version number and the base record, and takes the item's type name from its properties
// on attach.
QUILL_REGISTER_FACTORY(quill::wander_trail::ItemByTypeSceneObject)

namespace quill::wander_trail {

io::OStream& ItemByTypeSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return TakeableSceneObject::save(out);
}

io::IStream& ItemByTypeSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // Moves the stream past the version so that the base class reads its record from the right
    // position.
    in.read_int(version);
    return TakeableSceneObject::load(in);
}

void ItemByTypeSceneObject::on_game_attached() {
    TakeableSceneObject::on_game_attached();
    // Without a holder the previous name stays; with one, a missing property gives an empty name.
    if (const auto& holder = property_holder()) type_name_ = holder->get_string("type_name", "");
}

void ItemByTypeSceneObject::on_game_detached() { TakeableSceneObject::on_game_detached(); }

}  // namespace quill::wander_trail
