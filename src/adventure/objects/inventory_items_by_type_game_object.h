// The inventory slot of a find-by-type task: it shows the task type's record (type name and
// counters) instead of an item; the type name is both its item name and its slot name.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "adventure/objects/inventory_slot_game_object.h"

namespace quill::wander_trail {

class ItemsByType;

class InventoryItemsByTypeGameObject : public InventorySlotGameObject {
public:
    InventoryItemsByTypeGameObject();
    InventoryItemsByTypeGameObject(const std::string& scene_name, const boost::shared_ptr<ItemsByType>& items);
    ~InventoryItemsByTypeGameObject() override;

    // A 4-byte version 0, the slot record, the scene name and the record's reference.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    std::string scene_name() const override { return scene_name_; }
    std::string sub_scene_name() const override { return std::string(); }
    // The type name; empty until there is a record.
    std::string object_name() const override;
    std::string slot_name() const override { return object_name(); }

    ItemsByType* items_by_type() const { return items_by_type_.get(); }

private:
    std::string scene_name_;
    boost::shared_ptr<ItemsByType> items_by_type_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::InventoryItemsByTypeGameObject,
                "class quill::wander_trail::InventoryItemsByTypeGameObject")
