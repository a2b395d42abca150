// The game's shop entries by key.
#include "farm/shop/shop_item_registry.h"

#include "farm/plants/inventory_item.h"
#include "farm/shop/product_storage_obj_shop_item.h"
#include "farm/shop/water_storage_obj_shop_item.h"
#include "farm/shop/well_obj_shop_item.h"
#include "platform/window/message_box.h"

namespace sun_vale {

ShopItemRegistry::ShopItemRegistry(Game& game) {
    register_item("water_storage", std::make_shared<WaterStorageObjShopItem>(game));
    register_item("product_storage", std::make_shared<ProductStorageObjShopItem>(game));
    register_item("well", std::make_shared<WellObjShopItem>(game));
}

ShopItemRegistry::~ShopItemRegistry() = default;

void ShopItemRegistry::register_item(const std::string& key, std::shared_ptr<ShopItem> prototype) {
    prototypes_[key] = std::move(prototype);
}

std::shared_ptr<ShopItem> ShopItemRegistry::create(const std::string& key) const {
    const auto found = prototypes_.find(key);
    if (found == prototypes_.end() || !found->second) return std::shared_ptr<ShopItem>();
    std::shared_ptr<ShopItem> item = found->second->clone();
    if (item) item->prepare();
    return item;
}

boost::shared_ptr<InventoryItem> ShopItemRegistry::item(const std::string& key) const {
    if (!has_item(key)) {
        platform::window::message_box(nullptr, "Not found shop item:\"" + key + "\"", "Error",
                                      platform::window::box_style::Ok);
        return boost::shared_ptr<InventoryItem>();
    }
    const std::shared_ptr<ShopItem> entry = create(key);
    const boost::shared_ptr<InventoryItem> granted = entry ? entry->granted_item() : nullptr;
    return granted ? granted->clone() : boost::shared_ptr<InventoryItem>();
}

}  // namespace sun_vale
