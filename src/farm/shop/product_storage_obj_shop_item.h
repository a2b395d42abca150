// The shop entry of the product storage: its levels for sale, and marking the town for selling
// on a click.
#pragma once

#include "farm/shop/change_capacity_shop_item.h"
#include "farm/shop/product_storage_obj.h"

namespace sun_vale {

class ProductStorageObjShopItem : public ChangeCapacityShopItem {
public:
    ProductStorageObjShopItem(Game& game, const std::string& building_name = "product_storage")
        : ChangeCapacityShopItem(game, building_name) {}

    bool update_item(float seconds) override;
    // Marks the town for selling when there is something to sell; always takes the click.
    bool on_click(ShopControl* control) override;
    void buy() override;
    void set_shop_control(quill::kestrel::Control* control) override;
    std::string key() override;
    std::shared_ptr<ShopItem> clone() const override;
    std::int32_t cursor() override;
    const ChangeCapacityObj* capacity_object() const override;
    ChangeCapacityObj* capacity_object() override { return storage(); }
    boost::shared_ptr<ChangeCapacityItem> make_item() override;

    ProductStorageObj* storage() const;

private:
    quill::kestrel::Control* shop_control_ = nullptr;
};

}  // namespace sun_vale
