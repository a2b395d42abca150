// The farm shop's registry of entries by name, made with the game. The least form: each entry
// is the inventory item it sells.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <string>

namespace sun_vale {

class InventoryItem;

class ShopItems {
public:
    using ItemPtr = boost::shared_ptr<InventoryItem>;

    // Replaces an entry of the same name.
    void add(const std::string& name, const ItemPtr& sold_item);
    bool has(const std::string& name) const { return entries_.count(name) != 0; }
    // A new copy of the item the entry sells; for a missing name an "Error" box ("Not found shop
    // item:" and the name in double quotes) and an empty pointer.
    ItemPtr item(const std::string& name) const;

private:
    std::map<std::string, ItemPtr> entries_;
};

}  // namespace sun_vale
