// The inventory item that prints a password on the note pad: the least the scene-object factory
// needs of it (an inventory item of its own class); the password comes with the mini-games.
#pragma once

#include "adventure/objects/inventory_item_scene_object.h"

namespace quill::wander_trail {

class NotePadPrintPasswordHolderSceneObject : public InventoryItemSceneObject {
public:
    NotePadPrintPasswordHolderSceneObject() = default;
    NotePadPrintPasswordHolderSceneObject(const std::string& name, std::int32_t deep_level)
        : InventoryItemSceneObject(name, deep_level) {}
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::NotePadPrintPasswordHolderSceneObject,
                "class quill::wander_trail::NotePadPrintPasswordHolderSceneObject")
