// The inventory's record of an item taken from a scene: the scene object that lay there and the
// name of that scene, whose level document describes the item. The scene object is written as a
// shared reference, so an item and its scene keep one object across a save.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "adventure/objects/inventory_slot_game_object.h"

namespace quill::wander_trail {

class InventoryItemSceneObject;

class InventoryItemGameObject : public InventorySlotGameObject {
public:
    using SceneObjectPtr = boost::shared_ptr<InventoryItemSceneObject>;

    InventoryItemGameObject() = default;
    // The scene name is that of the scene holding the object now (empty outside a scene).
    explicit InventoryItemGameObject(const SceneObjectPtr& object);
    // An object no scene holds, credited to the named scene.
    InventoryItemGameObject(const SceneObjectPtr& object, const std::string& scene_name);

    // A 4-byte version 0, the slot record, the scene name and the scene object's reference.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // The names answer empty until there is a scene object (a record not read yet).
    std::string scene_name() const override { return scene_name_; }
    std::string sub_scene_name() const override;
    std::string object_name() const override;
    std::string slot_name() const override;
    std::string item_name() const { return object_name(); }

    const SceneObjectPtr& scene_object() const { return scene_object_; }

private:
    std::string scene_name_;
    SceneObjectPtr scene_object_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::InventoryItemGameObject, "class quill::wander_trail::InventoryItemGameObject")
