// The game's shop entries by key.
#include "farm/shop/shop_item_registry.h"

#include "farm/shop/product_storage_obj_shop_item.h"
#include "farm/shop/water_storage_obj_shop_item.h"
#include "farm/shop/well_obj_shop_item.h"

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

}  // namespace sun_vale
