// The game's shop entries by key: one prototype per key, handed out as prepared copies.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>

namespace sun_vale {

class Game;
class InventoryItem;
class ShopItem;

// The least the storage entries and the script actions need: the three storage buildings'
// entries under "water_storage", "product_storage" and "well"; the other entries join with their
// shop.
class ShopItemRegistry {
public:
    explicit ShopItemRegistry(Game& game);
    ~ShopItemRegistry();
    ShopItemRegistry(const ShopItemRegistry&) = delete;
    ShopItemRegistry& operator=(const ShopItemRegistry&) = delete;

    // A later prototype of a key replaces the earlier one.
    void register_item(const std::string& key, std::shared_ptr<ShopItem> prototype);
    bool has_item(const std::string& key) const { return prototypes_.count(key) != 0; }
    // A fresh copy of the key's prototype, prepared once; empty for a key without one.
    std::shared_ptr<ShopItem> create(const std::string& key) const;
    // A copy of the inventory item a unit of the key's entry grants (the script actions' shop
    // items); for a key without an entry an "Error" box ("Not found shop item:" and the key in
    // double quotes) and an empty pointer, as for an entry that grants nothing.
    boost::shared_ptr<InventoryItem> item(const std::string& key) const;

private:
    std::map<std::string, std::shared_ptr<ShopItem>> prototypes_;
};

}  // namespace sun_vale
