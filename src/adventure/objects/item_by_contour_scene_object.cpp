// The item by contour's settings and record.
#include "adventure/objects/item_by_contour_scene_object.h"

#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Writes an item's record as a version number followed by the base class's record, and ties three
// settings to the property holder when the item is attached. The settings are not part of the
// record.
QUILL_REGISTER_FACTORY(quill::wander_trail::ItemByContourSceneObject)

namespace quill::wander_trail {

io::OStream& ItemByContourSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return TakeableSceneObject::save(out);
}

io::IStream& ItemByContourSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // The number must be consumed even though nothing depends on it, or the base record would
    // start four bytes early.
    in.read_int(version);
    return TakeableSceneObject::load(in);
}

void ItemByContourSceneObject::on_game_attached() {
    TakeableSceneObject::on_game_attached();
    const auto& holder = property_holder();
    // Without a holder the settings keep their current values, which on a new object are two empty
    // strings and false.
    if (!holder) return;
    holder->get_string("contour_group", "default_contour", properties::make_value_updater(&contour_group_));
    holder->get_string("contour_image_id", "", properties::make_value_updater(&contour_image_id_));
    holder->get_bool("use_orig_image", false, properties::make_value_updater(&use_orig_image_));
}

void ItemByContourSceneObject::on_game_detached() { TakeableSceneObject::on_game_detached(); }

}  // namespace quill::wander_trail
