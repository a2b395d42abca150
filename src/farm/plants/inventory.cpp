// One type name's items.
#include "farm/plants/inventory.h"

#include <vector>

#include "farm/plants/inventory_item.h"
#include "farm/plants/item_creator.h"
#include "farm/rules/game.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

// Keeps shared pointers to items in one list per item name, where each element is one unit, so the
// total is the sum of the list sizes. Changes raise a stale flag, and the next count sums the
// lists again and keeps the result. Units join at the back and are taken from the front, so the
// oldest go first. An item flagged as removed elsewhere stays in its list, and in the count, until
// a purge drops it. The game pointer may be null, as it is after loading, and then the items' own
// hooks are skipped.
std::int32_t Inventory::items_count() {
    quill::ProfileScope scope("Inventory::items_count");
    if (dirty_) {
        std::size_t total = 0;
        for (const auto& [name, list] : items_) total += list.size();
        count_ = static_cast<std::int32_t>(total);
        dirty_ = false;
    }
    return count_;
}

void Inventory::add(const Item& item) {
    if (!item) return;
    // An item that was taken out earlier still carries the flag, and the next purge would drop it
    // again.
    item->clear_removed();
    dirty_ = true;
    List& list = items_[item->name()];
    const std::string& group = item->group_name();
    bool replaced = false;
    if (!group.empty()) {
        for (Item& held : list) {
            if (held && held->group_name() == group) {
                // The new item takes over the old one's place, so the list keeps its length: one
                // grouped unit stays one.
                held = item;
                replaced = true;
                break;
            }
        }
    }
    if (!replaced) list.push_back(item);
    // Runs last, so the item is already in its list when its own hook is called.
    if (game_) item->apply(*game_);
}

std::int32_t Inventory::remove(const InventoryItem& item, std::int32_t n) {
    List& list = items_[item.name()];
    std::int32_t taken = 0;
    // With 3 units and n = 5 this takes 3; with n of 0 or less it takes none.
    while (!list.empty() && taken < n) {
        // Other owners may still hold the item, so it is flagged before this list lets go of it.
        if (list.front()) list.front()->set_removed();
        list.pop_front();
        ++taken;
    }
    if (taken > 0) dirty_ = true;
    return taken;
}

bool Inventory::has_group_item(const InventoryItem& item) const {
    const auto found = items_.find(item.name());
    if (found == items_.end()) return false;
    const std::string& group = item.group_name();
    for (const Item& held : found->second) {
        // Groupless elements are skipped, so an item with an empty group never matches.
        if (held && !held->group_name().empty() && held->group_name() == group) return true;
    }
    return false;
}

bool Inventory::purge_removed() {
    dirty_ = true;
    bool dropped = false;
    for (auto entry = items_.begin(); entry != items_.end();) {
        List& list = entry->second;
        for (auto it = list.begin(); it != list.end();) {
            if (!*it || (*it)->is_removed()) {
                it = list.erase(it);
                dropped = true;
            } else {
                ++it;
            }
        }
        // Lists that were already empty, such as those remove leaves behind, go here too, but they
        // don't make the result true.
        entry = list.empty() ? items_.erase(entry) : std::next(entry);
    }
    return dropped;
}

void Inventory::rekey() {
    dirty_ = true;
    // Each move takes one item to the list of its own name, so the walks end.
    for (bool moved = true; moved;) {
        moved = false;
        for (auto& [key, list] : items_) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (!*it || (*it)->name() == key) continue;
                // This copy keeps the item alive once its list element is erased.
                Item item = *it;
                list.erase(it);
                items_[item->name()].push_back(item);
                moved = true;
                // The erased iterator can't be advanced, so both walks stop and start over from
                // the first name. They end after a full pass that moves nothing.
                break;
            }
            if (moved) break;
        }
    }
}

void Inventory::on_new_day() {
    // The copy lets an item's hook add or remove units without upsetting the walk, and keeps each
    // item alive until its turn.
    std::vector<Item> held;
    for (const auto& [name, list] : items_) held.insert(held.end(), list.begin(), list.end());
    if (!game_) return;
    for (const Item& item : held) {
        if (item) item->on_new_day(*game_);
    }
}

void Inventory::register_prototypes(Game& game) const {
    for (const auto& [name, list] : items_) {
        if (!list.empty() && list.front()) game.item_creator().register_item(*list.front());
    }
}

void Inventory::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(items_.size()));
    for (const auto& [name, list] : items_) {
        if (!out) return;
        out.write_std_string(name);
        out.write_int(static_cast<std::int32_t>(list.size()));
        for (const Item& item : list) {
            quill::io::write_item(out, item);
            if (!out) return;
        }
    }
}

void Inventory::load(quill::io::IStream& in) {
    items_.clear();
    dirty_ = true;
    game_ = nullptr;
    std::int32_t version = 0;
    std::int32_t names = 0;
    // A count reads as false when it is 0: the stream tells a failure.
    in.read_int(version);
    in.read_count(names, false);
    if (!in) return;
    for (std::int32_t i = 0; i < names; ++i) {
        std::string name;
        std::int32_t count = 0;
        in.read_string(name);
        in.read_count(count, true);
        if (!in) return;
        List list;
        for (std::int32_t k = 0; k < count; ++k) {
            Item item;
            quill::io::read_item(in, item);
            if (!in) return;
            if (item) list.push_back(item);
        }
        // Stored only once the whole list is read: a failure midway keeps the names before it and
        // drops the unfinished one.
        items_[name] = std::move(list);
    }
}

}  // namespace sun_vale
