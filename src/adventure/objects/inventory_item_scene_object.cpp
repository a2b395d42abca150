// The inventory item object's factory.
#include "adventure/objects/inventory_item_scene_object.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::InventoryItemSceneObject)
