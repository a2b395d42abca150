// The inventories of a game or a farm.
#include "farm/plants/inventory_manager.h"

#include <vector>

#include "farm/plants/inventory_item.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

// Routes each item to the inventory of its type name, and inside that to the list of its own name.
// Inventories are stored by value and may have a null game after loading or replacement, so this
// lookup sets the game each time before handing one out; code that adds items or starts a new day
// goes through it. Adding, removing and purging tell the listeners after the change is made.
// Loading ends by passing the held items on as prototypes.
Inventory* InventoryManager::inventory(const std::string& type_name) {
    const auto found = inventories_.find(type_name);
    if (found == inventories_.end()) return nullptr;
    found->second.set_game(game_);
    return &found->second;
}

std::int32_t InventoryManager::items_count(const InventoryItem& item) {
    quill::ProfileScope scope("InventoryManager::items_count()");
    const auto found = inventories_.find(item.type_name());
    if (found == inventories_.end()) return 0;
    const auto list = found->second.items().find(item.name());
    // Counts the units of this one name, not the whole type; looking it up with find leaves no
    // empty list behind.
    return list == found->second.items().end() ? 0 : static_cast<std::int32_t>(list->second.size());
}

void InventoryManager::add(const Item& item) {
    if (!item) return;
    const std::string& type = item->type_name();
    // Leaves an existing inventory untouched and makes a missing one, so the lookup on the next
    // line can't give null.
    inventories_.try_emplace(type);
    inventory(type)->add(item);
    notify();
}

std::int32_t InventoryManager::remove(const InventoryItem& item, std::int32_t count) {
    Inventory* held = inventory(item.type_name());
    if (!held) return 0;
    const std::int32_t taken = held->remove(item, count);
    if (taken > 0) notify();
    return taken;
}

void InventoryManager::purge_removed() {
    bool dropped = false;
    // The purge stands left of the || so that it runs for every inventory; the other way round,
    // the first drop would skip the rest.
    for (auto& [type, held] : inventories_) dropped = held.purge_removed() || dropped;
    if (dropped) notify();
}

void InventoryManager::on_new_day() {
    std::vector<Inventory*> all;
    // Pointers are gathered first because an item's hook may add a new type to the map. Map
    // entries don't move on insertion, so the pointers stay good.
    for (auto& [type, held] : inventories_) all.push_back(inventory(type));
    for (Inventory* held : all) held->on_new_day();
}

InventoryManager::Item InventoryManager::find_held(const InventoryItem& item) const {
    const auto found = inventories_.find(item.type_name());
    if (found == inventories_.end()) return Item();
    const auto list = found->second.items().find(item.name());
    if (list == found->second.items().end()) return Item();
    for (const Item& held : list->second) {
        // Compares addresses, so a clone with the same name doesn't match. The caller gets a
        // shared pointer for an object it knew only by reference.
        if (held.get() == &item) return held;
    }
    return Item();
}

// Assigning over an existing entry keeps its place in the map, so pointers handed out earlier now
// see the empty inventory.
void InventoryManager::create_inventory(const std::string& type_name) { inventories_[type_name] = Inventory(); }

void InventoryManager::set_inventory(const std::string& type_name, const Inventory& inventory) {
    // The copy has its own lists but shares the item objects with the source.
    inventories_[type_name] = inventory;
}

bool InventoryManager::has_group_item(const InventoryItem& item) {
    if (item.group_name().empty()) return false;
    const Inventory* held = inventory(item.type_name());
    return held && held->has_group_item(item);
}

std::int32_t InventoryManager::add_listener(Listener listener) {
    const std::int32_t id = next_listener_id_++;
    listeners_[id] = std::move(listener);
    return id;
}

void InventoryManager::remove_listener(std::int32_t id) { listeners_.erase(id); }

void InventoryManager::notify() const {
    // A copy: a listener may add or remove listeners.
    const std::map<std::int32_t, Listener> listeners = listeners_;
    // Listeners run in the order they were added. One removed during the round is still called;
    // one added waits for the next round.
    for (const auto& [id, listener] : listeners) {
        if (listener) listener(*this);
    }
}

void InventoryManager::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(inventories_.size()));
    for (const auto& [type, held] : inventories_) {
        if (!out) return;
        out.write_std_string(type);
        held.save(out);
    }
}

void InventoryManager::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    inventories_.clear();
    std::int32_t count = 0;
    in.read_count(count, false);
    if (!in) return;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string type;
        if (!in.read_string(type)) return;
        Inventory read;
        read.load(in);
        if (!in) return;
        // Reached only when the inventory was read in full; a type that comes twice keeps the
        // later one.
        inventories_[type] = std::move(read);
    }
    if (!game_) return;
    // Runs only after a complete read. Types go in name order, so if two hold the same item name,
    // the later type's item becomes the prototype.
    for (const auto& [type, held] : inventories_) held.register_prototypes(*game_);
}

}  // namespace sun_vale
