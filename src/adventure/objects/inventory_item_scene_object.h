// An object lying in a scene that the player takes into the inventory with a click: conditions
// and the inventory's take locks decide whether a click takes it; a refused click runs the
// cant-take list. Items with equal slot names share one inventory slot. The global kind is kept
// in the inventory when the player leaves its scene.
#pragma once

#include <string>

#include "adventure/objects/material_scene_object.h"

namespace quill::wander_trail {

class InventoryItemSceneObject : public MaterialSceneObject {
public:
    InventoryItemSceneObject() = default;
    // The slot name starts as the object's name.
    InventoryItemSceneObject(const std::string& name, std::int32_t deep_level);

    // A 4-byte version 0, the material record, the slot name.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_game_attached() override;
    void on_game_detached() override;
    // After "click_material_object": "click_inventory_item" when the item can be taken, else
    // the cant-take list.
    void on_click(const Point& point) override;
    std::string default_cursor() const override { return "active_object"; }

    // The "can_take" conditions hold (an empty list holds outside design mode) and the game's
    // inventory holds no take lock on the name; false without an inventory.
    bool can_take();
    const std::string& slot_name() const { return slot_name_; }
    // The document's "slot_name" replaces it when the object attaches.
    void set_slot_name(const std::string& slot_name) { slot_name_ = slot_name; }
    const Actions& cant_take_actions() const { return cant_take_actions_; }

private:
    std::string slot_name_;
    Actions cant_take_actions_;
    HolderPtr cant_take_holder_;
    std::string can_take_conditions_;
    HolderPtr can_take_holder_;
};

class GlobalInventoryItemSceneObject : public InventoryItemSceneObject {
public:
    using InventoryItemSceneObject::InventoryItemSceneObject;

    // A 4-byte version 0, then the inventory item's record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::InventoryItemSceneObject, "class quill::wander_trail::InventoryItemSceneObject")
QUILL_TYPE_NAME(quill::wander_trail::GlobalInventoryItemSceneObject,
                "class quill::wander_trail::GlobalInventoryItemSceneObject")
