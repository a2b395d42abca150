// The items of one type name, grouped by item name, one list element per unit.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class Game;
class InventoryItem;

// A value held by its manager. Every change marks the cached count stale; the next items_count
// recounts. No operation reports errors: what is missing gives 0, false or nothing.
class Inventory {
public:
    using Item = boost::shared_ptr<InventoryItem>;
    using List = std::list<Item>;
    // Names compared byte-wise; a name may keep an empty list until the next purge.
    using Items = std::map<std::string, List>;

    // The manager sets it each time it hands the inventory out; null keeps `apply` and
    // `on_new_day` from running.
    void set_game(Game* game) { game_ = game; }
    Game* game() const { return game_; }
    const Items& items() const { return items_; }

    std::int32_t items_count();
    // Clears the item's removed flag and keeps it under its name: an item with a group replaces
    // the first element of its name and group, others go to the back. Then `apply` with the game.
    void add(const Item& item);
    // Takes up to n of the oldest units of the item's name (whichever object is passed), marking
    // them removed; answers how many. An unknown name is left with an empty list.
    std::int32_t remove(const InventoryItem& item, std::int32_t n);
    // Whether the list of the item's name holds an element of the item's (non-empty) group.
    bool has_group_item(const InventoryItem& item) const;
    // Drops removed items, then names left without items; true when an item was dropped.
    bool purge_removed();
    // Moves items whose name changed to the list of their new name.
    void rekey();
    // `on_new_day` of every held item, walking a copy taken first.
    void on_new_day();
    // The front item of every name becomes that name's prototype in the game's item creator.
    void register_prototypes(Game& game) const;

    // Version 0, the name count, then per name: the name, the item count and each item as a
    // shared object reference.
    void save(quill::io::OStream& out) const;
    // Replaces the items with the record's; game null, count stale. A negative count fails the
    // stream; a count beyond the record stops at the first item that cannot be read.
    void load(quill::io::IStream& in);

private:
    Game* game_ = nullptr;
    Items items_;
    std::int32_t count_ = 0;
    bool dirty_ = true;
};

}  // namespace sun_vale
