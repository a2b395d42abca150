// An object of the scene that goes into the inventory when clicked: the least the circles need of
// it so far (its class, which a click on a circles item must not take); its take, conditions and
// record come with the inventory's own work.
#pragma once

#include "adventure/objects/material_scene_object.h"

namespace quill::wander_trail {

class InventoryItemSceneObject : public MaterialSceneObject {
public:
    using MaterialSceneObject::MaterialSceneObject;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::InventoryItemSceneObject, "class quill::wander_trail::InventoryItemSceneObject")
