// Farm upgrades: items bought for the farm that stay in its inventory.
#pragma once

#include <string>

#include "farm/plants/inventory_item.h"
#include "quill/type_name.h"

namespace sun_vale {

class UpgradeFarmItem : public InventoryItem {
public:
    UpgradeFarmItem() = default;

    // From the items document's "items/upgrade_farm_items/<name>" ("price"). A name without
    // element throws a quill::Exception "Can't find product: " and the name, leaving the item
    // without name and price.
    void read(const std::string& name);

    std::int32_t price() const override { return price_; }
    std::int32_t sell_price() const override { return 0; }
    const std::string& name() const override { return name_; }
    const std::string& type_name() const override;
    // One picture for every upgrade.
    ShopImage make_shop_image() const override;
    // An upgrade read again by name.
    Ptr clone() const override;
    bool farm_inventory() const override { return true; }

    // Version 0, the base part, name, price.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    std::string name_;
    std::int32_t price_ = 0;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::UpgradeFarmItem, "class quill::sun_vale::UpgradeFarmItem")
