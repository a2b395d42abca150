// The inventory item game object's names and record.
#include "adventure/objects/inventory_item_game_object.h"

#include <cstdint>

#include "adventure/objects/inventory_item_scene_object.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::InventoryItemGameObject)

namespace quill::wander_trail {

InventoryItemGameObject::InventoryItemGameObject(const InventoryItemSceneObject& item, const std::string& scene_name)
    : InventoryItemGameObject(scene_name, item.sub_scene(), item.name(), item.slot_name()) {}

InventoryItemGameObject::InventoryItemGameObject(const std::string& scene_name, const std::string& sub_scene_name,
                                                 const std::string& object_name, const std::string& slot_name)
    : scene_name_(scene_name), sub_scene_name_(sub_scene_name), object_name_(object_name), slot_name_(slot_name) {}

void InventoryItemGameObject::set_names(const std::string& scene_name, const std::string& sub_scene_name,
                                        const std::string& object_name, const std::string& slot_name) {
    scene_name_ = scene_name;
    sub_scene_name_ = sub_scene_name;
    object_name_ = object_name;
    slot_name_ = slot_name;
}

io::OStream& InventoryItemGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    InventorySlotGameObject::save(out);
    out.write_std_string(scene_name_);
    out.write_std_string(sub_scene_name_);
    out.write_std_string(object_name_);
    out.write_std_string(slot_name_);
    return out;
}

io::IStream& InventoryItemGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    InventorySlotGameObject::load(in);
    in.read_string(scene_name_);
    in.read_string(sub_scene_name_);
    in.read_string(object_name_);
    in.read_string(slot_name_);
    return in;
}

}  // namespace quill::wander_trail
