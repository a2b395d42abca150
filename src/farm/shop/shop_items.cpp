// The farm shop's entry registry.
#include "farm/shop/shop_items.h"

#include "farm/plants/inventory_item.h"
#include "platform/window/message_box.h"

namespace sun_vale {

// A null item is stored as well: `has` then answers true, while `item` treats the name as missing.
void ShopItems::add(const std::string& name, const ItemPtr& sold_item) { entries_[name] = sold_item; }

ShopItems::ItemPtr ShopItems::item(const std::string& name) const {
    const auto found = entries_.find(name);
    if (found == entries_.end() || !found->second) {
        platform::window::message_box(nullptr, "Not found shop item:\"" + name + "\"", "Error",
                                      platform::window::box_style::Ok);
        return ItemPtr();
    }
    // Cloned so that changes to the handed-out item don't reach the registered one.
    return found->second->clone();
}

}  // namespace sun_vale
