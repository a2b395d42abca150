// The shop entry of the well: its levels for sale.
#pragma once

#include "farm/shop/change_capacity_shop_item.h"
#include "farm/shop/well_obj.h"

namespace sun_vale {

class WellObjShopItem : public ChangeCapacityShopItem {
public:
    WellObjShopItem(Game& game, const std::string& building_name = "well")
        : ChangeCapacityShopItem(game, building_name) {}

    bool update_item(float seconds) override;
    void set_shop_control(quill::kestrel::Control* control) override { shop_control_ = control; }
    // Blocked once the cursor has hit the art.
    bool is_blocked() override { return was_hit() || ChangeCapacityShopItem::is_blocked(); }
    std::string key() override;
    std::shared_ptr<ShopItem> clone() const override;
    // 1 once the art was hit, 7 otherwise.
    std::int32_t cursor() override { return was_hit() ? 1 : 7; }
    const ChangeCapacityObj* capacity_object() const override;
    ChangeCapacityObj* capacity_object() override { return well(); }
    boost::shared_ptr<ChangeCapacityItem> make_item() override;

    WellObj* well() const;

private:
    quill::kestrel::Control* shop_control_ = nullptr;
};

}  // namespace sun_vale
