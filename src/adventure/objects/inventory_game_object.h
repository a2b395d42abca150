// The player's inventory: the least the scene needs of it so far (taking a global item that a
// dialog handed over, and the names it holds).
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>
#include <vector>

#include "game_base/logic/base_game_object.h"

namespace quill::wander_trail {

class GlobalInventoryItemGameObject;

class InventoryGameObject : public kestrel_game::logic::BaseGameObject {
public:
    // A 4-byte version 0, then the items.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void take_game_object(const boost::shared_ptr<GlobalInventoryItemGameObject>& item);
    bool has_item(const std::string& item_name) const;
    std::size_t items_count() const { return items_.size(); }

private:
    std::vector<boost::shared_ptr<GlobalInventoryItemGameObject>> items_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::InventoryGameObject, "class quill::wander_trail::InventoryGameObject")
