// A printed note-pad page: an inventory item that, on joining a scene, adds a password holder
// with the password it shows to that scene.
#pragma once

#include "adventure/objects/inventory_item_scene_object.h"

namespace quill::wander_trail {

class NotePadPrintPasswordHolderSceneObject : public InventoryItemSceneObject {
public:
    // The password printed on the page: a puzzle answer of the game's story.
    static constexpr char kPrintedPassword[] = "70485";

    NotePadPrintPasswordHolderSceneObject() = default;
    NotePadPrintPasswordHolderSceneObject(const std::string& name, std::int32_t deep_level)
        : InventoryItemSceneObject(name, deep_level) {}

    // A 4-byte version 0, then the inventory item's record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Adds a PasswordHolderSceneObject with the printed password to the scene, every time.
    void on_added_to_scene() override;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::NotePadPrintPasswordHolderSceneObject,
                "class quill::wander_trail::NotePadPrintPasswordHolderSceneObject")
