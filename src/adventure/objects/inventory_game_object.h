// The player's inventory: slots of items, each slot holding the items of one slot name, and the
// take locks that inventory_item_takeable puts on item names. It answers "click_inventory_item"
// by taking the clicked item out of its scene, and keeps its items attached and updated with it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "game_base/logic/base_game_object.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
class BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class GlobalInventoryItemGameObject;
class InventoryItemSceneObject;
class InventorySlotGameObject;

class InventoryGameObject : public kestrel_game::logic::BaseGameObject {
public:
    using ItemPtr = boost::shared_ptr<InventorySlotGameObject>;
    using Slot = std::vector<ItemPtr>;

    InventoryGameObject();
    ~InventoryGameObject() override;

    // A 4-byte version 1, the slots, then the take locks; version 0 held a list of global items.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    // Files the item into the first slot whose first item has its slot name, else a new slot at
    // the end, attaches it while the game runs and runs its take list on the current scene.
    void take_item(const ItemPtr& item);
    void take_game_object(const boost::shared_ptr<GlobalInventoryItemGameObject>& item);
    // Takes the scene's item out of its scene into the inventory.
    void take_scene_item(InventoryItemSceneObject& item);

    bool has_item(const std::string& item_name) const;
    // No take lock on the name.
    bool is_take_unlocked(const std::string& item_name) const;
    // A false takeable raises each name's lock count, a true one lowers it, dropping it at zero.
    void set_takeable(const std::vector<std::string>& item_names, bool takeable);
    std::size_t items_count() const;
    const std::vector<Slot>& slots() const { return slots_; }

private:
    // The scene's own items that are not global leave the inventory when the game attaches at
    // that scene; design mode warns of each.
    void drop_scene_items(const std::string& scene_name);
    void handle_message(const kestrel_game::logic::BaseAction& message);
    void handle_custom_action(const kestrel_game::logic::Action& action);

    std::vector<Slot> slots_;
    std::map<std::string, std::int32_t> take_locks_;
    bool attached_ = false;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::InventoryGameObject, "class quill::wander_trail::InventoryGameObject")
