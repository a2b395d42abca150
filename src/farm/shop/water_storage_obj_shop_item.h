// The shop entry of the water storage: its levels for sale, and the buy-water screen on a click.
#pragma once

#include <memory>

#include "farm/shop/storage_obj_shop_item.h"
#include "farm/shop/water_storage_obj.h"

namespace sun_vale {

class WaterStorageObjShopItem : public StorageObjShopItem<WaterStorageObj> {
public:
    WaterStorageObjShopItem(Game& game, const std::string& building_name = "water_storage")
        : StorageObjShopItem(game, building_name, "water_storage_") {}
    ~WaterStorageObjShopItem() override;

    bool update_item(float seconds) override;
    // Opens the buy-water screen when the art was hit, water can be bought and there is room;
    // always takes the click.
    bool on_click(ShopControl* control) override;
    std::shared_ptr<ShopItem> clone() const override;
    std::int32_t cursor() override;
    boost::shared_ptr<ChangeCapacityItem> make_item() override;

    WaterStorageObj* storage() const override;
    bool has_buy_water_screen() const { return static_cast<bool>(buy_water_screen_); }

private:
    std::shared_ptr<void> buy_water_screen_;
};

}  // namespace sun_vale
