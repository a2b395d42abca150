// One inventory per type name, with listeners told of every change.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "farm/plants/inventory.h"

namespace sun_vale {

// The game owns one for the items that belong to no farm; every farm owns one for its own.
class InventoryManager {
public:
    using Item = Inventory::Item;
    using Listener = std::function<void(const InventoryManager&)>;

    explicit InventoryManager(Game* game) : game_(game) {}

    Game* game() const { return game_; }
    const std::map<std::string, Inventory>& inventories() const { return inventories_; }

    // The type's inventory with its game set, or null.
    Inventory* inventory(const std::string& type_name);
    // Units of the item's name in the inventory of its type name.
    std::int32_t items_count(const InventoryItem& item);
    // Into the inventory of its type name (made when missing), then the listeners are told.
    void add(const Item& item);
    // Takes up to `count` units of the item's name; the listeners are told when any went.
    std::int32_t remove(const InventoryItem& item, std::int32_t count);
    // Purges every inventory; the listeners are told once, and only when something went.
    void purge_removed();
    void on_new_day();
    // The element of the item's type and name that is this very object, or empty.
    Item find_held(const InventoryItem& item) const;
    // An empty inventory under the type, replacing one with its items.
    void create_inventory(const std::string& type_name);
    void set_inventory(const std::string& type_name, const Inventory& inventory);
    bool has_group_item(const InventoryItem& item);

    // Ids from 0 upwards, never given twice.
    std::int32_t add_listener(Listener listener);
    void remove_listener(std::int32_t id);

    // Version 0, the inventory count, then per type name the name and the inventory.
    void save(quill::io::OStream& out) const;
    // Replaces the inventories with the record's; then every inventory registers its
    // prototypes with the game's item creator.
    void load(quill::io::IStream& in);

private:
    void notify() const;

    Game* game_;
    std::map<std::string, Inventory> inventories_;
    std::map<std::int32_t, Listener> listeners_;
    std::int32_t next_listener_id_ = 0;
};

}  // namespace sun_vale
