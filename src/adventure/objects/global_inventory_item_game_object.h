// An inventory item shared by every scene: its lists are read from the common scene's document,
// and the inventory keeps it when the player leaves the scene it came from.
#pragma once

#include <string>

#include "adventure/objects/inventory_item_game_object.h"

namespace quill::wander_trail {

class GlobalInventoryItemSceneObject;

class GlobalInventoryItemGameObject : public InventoryItemGameObject {
public:
    GlobalInventoryItemGameObject() = default;
    explicit GlobalInventoryItemGameObject(const boost::shared_ptr<GlobalInventoryItemSceneObject>& object);
    // Over a new global scene object of that name (an item handed over by a dialog or restored).
    explicit GlobalInventoryItemGameObject(const std::string& item_name);

    // A 4-byte version 0, then the inventory item's record (three version words in a row).
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // "common_scene".
    std::string scene_name() const override;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::GlobalInventoryItemGameObject,
                "class quill::wander_trail::GlobalInventoryItemGameObject")
