// An inventory item shared by every scene: the least the scene needs of it so far (its item
// name, and the record that keeps an item flying from a dialog).
#pragma once

#include <string>

#include "game_base/logic/base_game_object.h"

namespace quill::wander_trail {

class GlobalInventoryItemGameObject : public kestrel_game::logic::BaseGameObject {
public:
    GlobalInventoryItemGameObject() = default;
    explicit GlobalInventoryItemGameObject(const std::string& item_name) : item_name_(item_name) {}

    // A 4-byte version 0, then the item name.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    const std::string& item_name() const { return item_name_; }

private:
    std::string item_name_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::GlobalInventoryItemGameObject,
                "class quill::wander_trail::GlobalInventoryItemGameObject")
