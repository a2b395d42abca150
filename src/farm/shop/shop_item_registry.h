// The game's shop entries by key: one prototype per key, handed out as prepared copies.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sun_vale {

class Game;
class InventoryItem;
class ShopItem;

// Built with the storage buildings' entries and the ridges entry; decorations add and remove
// their own entries under their keys. The ridges entry is registered as "ridges" (the key the
// locations' shop lists name), while the entry itself answers `key` with "ridge" (the key the
// shop control and the script method "ridges_shop_item" look for).
//
// Decorations of two farms may share a key: the prototype registered last is the key's, and one
// that goes leaves the others registered, so a farm that goes takes no other farm's entry along.
class ShopItemRegistry {
public:
    explicit ShopItemRegistry(Game& game);
    ~ShopItemRegistry();
    ShopItemRegistry(const ShopItemRegistry&) = delete;
    ShopItemRegistry& operator=(const ShopItemRegistry&) = delete;

    // A later prototype of a key stands in front of the earlier ones.
    void register_shop_item(const std::string& key, std::shared_ptr<ShopItem> prototype);
    // Every prototype of the key.
    void unregister_shop_item(const std::string& key);
    // That prototype only; the one registered before it comes back when it was in front.
    void unregister_shop_item(const std::string& key, const ShopItem* prototype);
    bool has_item(const std::string& key) const { return prototypes_.count(key) != 0; }
    // A fresh copy of the key's prototype, prepared once. For a key without one an "Error" box
    // ("Not found shop item:" and the key in double quotes) and an empty pointer.
    std::shared_ptr<ShopItem> create_shop_item(const std::string& key) const;
    // A copy of the inventory item a unit of the key's entry grants (the script actions' shop
    // items); empty for an unknown key (after its box) and for an entry that grants nothing.
    boost::shared_ptr<InventoryItem> item(const std::string& key) const;

private:
    // Per key, in order of registration; never an empty list.
    std::map<std::string, std::vector<std::shared_ptr<ShopItem>>> prototypes_;
};

}  // namespace sun_vale
