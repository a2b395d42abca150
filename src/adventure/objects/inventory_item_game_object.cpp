// The inventory item game object's names and record.
#include "adventure/objects/inventory_item_game_object.h"

#include <cstdint>

#include "adventure/objects/inventory_item_scene_object.h"
#include "game_base/logic/base_scene.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

// Keeps an inventory record that pairs a scene object with the name of the scene it came from. The
// scene name is a copy fixed at construction or load, while the sub-scene, object and slot names
// are asked of the scene object on each call. Saving nests the base slot record inside this one,
// so save and load must handle the fields in the same order.
QUILL_REGISTER_FACTORY(quill::wander_trail::InventoryItemGameObject)

namespace quill::wander_trail {

namespace {

std::string owner_scene_name(const InventoryItemGameObject::SceneObjectPtr& object) {
    const auto* scene = object ? object->owner_scene() : nullptr;
    return scene ? scene->name() : std::string();
}

}  // namespace

// The scene is looked up here, once, so the object must still be in its scene when this runs;
// otherwise the stored name is empty.
InventoryItemGameObject::InventoryItemGameObject(const SceneObjectPtr& object)
    : InventoryItemGameObject(object, owner_scene_name(object)) {}

InventoryItemGameObject::InventoryItemGameObject(const SceneObjectPtr& object, const std::string& scene_name)
    : scene_name_(scene_name), scene_object_(object) {}

std::string InventoryItemGameObject::sub_scene_name() const {
    return scene_object_ ? scene_object_->sub_scene() : std::string();
}

std::string InventoryItemGameObject::object_name() const {
    return scene_object_ ? scene_object_->name() : std::string();
}

std::string InventoryItemGameObject::slot_name() const {
    return scene_object_ ? scene_object_->slot_name() : std::string();
}

io::OStream& InventoryItemGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    InventorySlotGameObject::save(out);
    out.write_std_string(scene_name_);
    io::write_item(out, scene_object_);
    return out;
}

// Mirrors save step by step; a field added to one needs the same place in the other.
io::IStream& InventoryItemGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    InventorySlotGameObject::load(in);
    in.read_string(scene_name_);
    io::read_item(in, scene_object_);
    return in;
}

}  // namespace quill::wander_trail
