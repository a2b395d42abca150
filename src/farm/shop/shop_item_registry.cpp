// The game's shop entries by key.
#include "farm/shop/shop_item_registry.h"

#include <algorithm>

#include "farm/base/game_message.h"
#include "farm/plants/inventory_item.h"
#include "farm/shop/product_storage_obj_shop_item.h"
#include "farm/shop/ridges_shop_item.h"
#include "farm/shop/water_storage_obj_shop_item.h"
#include "farm/shop/well_obj_shop_item.h"

namespace sun_vale {

// Each entry is built as a temporary only to be cloned: the temporary dies with its statement and
// the shared clone stays as the prototype. `prepare` is not called here, only on the copies that
// create_shop_item makes.
ShopItemRegistry::ShopItemRegistry(Game& game) {
    register_shop_item("water_storage", WaterStorageObjShopItem(game).clone());
    register_shop_item("product_storage", ProductStorageObjShopItem(game).clone());
    register_shop_item("well", WellObjShopItem(game).clone());
    register_shop_item("ridges", RidgesShopItem(game).clone());
}

ShopItemRegistry::~ShopItemRegistry() = default;

void ShopItemRegistry::register_shop_item(const std::string& key, std::shared_ptr<ShopItem> prototype) {
    prototypes_[key].push_back(std::move(prototype));
}

void ShopItemRegistry::unregister_shop_item(const std::string& key) { prototypes_.erase(key); }

void ShopItemRegistry::unregister_shop_item(const std::string& key, const ShopItem* prototype) {
    const auto found = prototypes_.find(key);
    if (found == prototypes_.end()) return;
    std::vector<std::shared_ptr<ShopItem>>& list = found->second;
    // Matches by address, so the caller has to pass the very pointer it registered; an unknown one
    // removes nothing.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [prototype](const std::shared_ptr<ShopItem>& held) { return held.get() == prototype; }),
               list.end());
    // An empty list must not stay: has_item would still report the key, and create_shop_item would
    // call back() on it.
    if (list.empty()) prototypes_.erase(found);
}

std::shared_ptr<ShopItem> ShopItemRegistry::create_shop_item(const std::string& key) const {
    const auto found = prototypes_.find(key);
    if (found == prototypes_.end()) {
        show_game_message("Not found shop item:\"" + key + "\"", "Error");
        return std::shared_ptr<ShopItem>();
    }
    // With A and then B registered under one key, B is copied, and A again once B is unregistered.
    // A null prototype gives an empty pointer without a box.
    const std::shared_ptr<ShopItem>& prototype = found->second.back();
    std::shared_ptr<ShopItem> item = prototype ? prototype->clone() : std::shared_ptr<ShopItem>();
    if (item) item->prepare();
    return item;
}

// Goes through create_shop_item, so a whole entry is cloned and prepared just to be asked for its
// item, then dropped on return.
boost::shared_ptr<InventoryItem> ShopItemRegistry::item(const std::string& key) const {
    const std::shared_ptr<ShopItem> entry = create_shop_item(key);
    const boost::shared_ptr<InventoryItem> granted = entry ? entry->granted_item() : nullptr;
    return granted ? granted->clone() : boost::shared_ptr<InventoryItem>();
}

}  // namespace sun_vale
