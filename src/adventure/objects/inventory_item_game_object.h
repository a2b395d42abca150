// The inventory's record of an item taken from a scene: its scene, sub-scene, object and slot
// names, kept from the scene object it was made from, so its lists stay readable after the
// object has left the scene.
#pragma once

#include <string>

#include "adventure/objects/inventory_slot_game_object.h"

namespace quill::wander_trail {

class InventoryItemSceneObject;

class InventoryItemGameObject : public InventorySlotGameObject {
public:
    InventoryItemGameObject() = default;
    // From the item and the scene it lies in.
    InventoryItemGameObject(const InventoryItemSceneObject& item, const std::string& scene_name);
    InventoryItemGameObject(const std::string& scene_name, const std::string& sub_scene_name,
                            const std::string& object_name, const std::string& slot_name);

    // A 4-byte version 0, the slot record, then the four names.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    std::string scene_name() const override { return scene_name_; }
    std::string sub_scene_name() const override { return sub_scene_name_; }
    std::string object_name() const override { return object_name_; }
    std::string slot_name() const override { return slot_name_; }
    // The name the inventory lists the item under.
    const std::string& item_name() const { return object_name_; }

protected:
    void set_names(const std::string& scene_name, const std::string& sub_scene_name, const std::string& object_name,
                   const std::string& slot_name);

private:
    std::string scene_name_;
    std::string sub_scene_name_;
    std::string object_name_;
    std::string slot_name_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::InventoryItemGameObject, "class quill::wander_trail::InventoryItemGameObject")
