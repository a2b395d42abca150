// An inventory item shared by every scene: its lists are read from the common scene's document,
// and the inventory keeps it when the player leaves the scene it came from.
#pragma once

#include <string>

#include "adventure/objects/inventory_item_game_object.h"

namespace quill::wander_trail {

class GlobalInventoryItemGameObject : public InventoryItemGameObject {
public:
    GlobalInventoryItemGameObject() = default;
    // An item handed over by a dialog: its own name as slot name, no sub-scene.
    explicit GlobalInventoryItemGameObject(const std::string& item_name);
    GlobalInventoryItemGameObject(const InventoryItemSceneObject& item, const std::string& scene_name)
        : InventoryItemGameObject(item, scene_name) {}

    // A 4-byte version 1, then the item's record; version 0 held only the item name.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // "common_scene".
    std::string scene_name() const override;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::GlobalInventoryItemGameObject,
                "class quill::wander_trail::GlobalInventoryItemGameObject")
