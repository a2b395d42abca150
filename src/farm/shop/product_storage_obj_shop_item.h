// The shop entry of the product storage: its levels for sale, and marking the town for selling
// on a click.
#pragma once

#include "farm/shop/product_storage_obj.h"
#include "farm/shop/storage_obj_shop_item.h"

namespace sun_vale {

class ProductStorageObjShopItem : public StorageObjShopItem<ProductStorageObj> {
public:
    ProductStorageObjShopItem(Game& game, const std::string& building_name = "product_storage")
        : StorageObjShopItem(game, building_name, "product_storage_") {}

    // Marks the town for selling when there is something to sell; always takes the click.
    bool on_click(ShopControl* control) override;
    std::shared_ptr<ShopItem> clone() const override;
    std::int32_t cursor() override;
    boost::shared_ptr<ChangeCapacityItem> make_item() override;

    ProductStorageObj* storage() const override;
};

}  // namespace sun_vale
