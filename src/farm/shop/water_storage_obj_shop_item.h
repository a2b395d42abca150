// The shop entry of the water storage: its levels for sale, and the buy-water screen on a click.
#pragma once

#include <memory>

#include "farm/shop/change_capacity_shop_item.h"
#include "farm/shop/water_storage_obj.h"

namespace sun_vale {

class WaterStorageObjShopItem : public ChangeCapacityShopItem {
public:
    WaterStorageObjShopItem(Game& game, const std::string& building_name = "water_storage")
        : ChangeCapacityShopItem(game, building_name) {}
    ~WaterStorageObjShopItem() override;

    bool update_item(float seconds) override;
    // Opens the buy-water screen when the art was hit, water can be bought and there is room;
    // always takes the click.
    bool on_click(ShopControl* control) override;
    void buy() override;
    void set_shop_control(quill::kestrel::Control* control) override;
    // "water_storage_<level + 1>" while a level is for sale, "water_storage_" otherwise.
    std::string key() override;
    std::shared_ptr<ShopItem> clone() const override;
    std::int32_t cursor() override;
    const ChangeCapacityObj* capacity_object() const override;
    ChangeCapacityObj* capacity_object() override { return storage(); }
    boost::shared_ptr<ChangeCapacityItem> make_item() override;

    WaterStorageObj* storage() const;
    bool has_buy_water_screen() const { return static_cast<bool>(buy_water_screen_); }

private:
    quill::kestrel::Control* shop_control_ = nullptr;
    std::shared_ptr<void> buy_water_screen_;
};

}  // namespace sun_vale
