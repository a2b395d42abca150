// Water: poured on plants, kept in the farm's water storage, priced per location.
#pragma once

#include "farm/plants/inventory_item.h"
#include "quill/type_name.h"

namespace sun_vale {

class Water : public InventoryItem {
public:
    Water() = default;
    // Also sets the water price of the location.
    explicit Water(const std::string& location);

    // "<location>_price" of the items document's "items/water", else its "price"; 0 without
    // the element.
    static std::int32_t location_price(const std::string& location);
    static void set_location_price(const std::string& location);
    // The price every water item answers: that of the current location, 0 at start.
    static std::int32_t water_price();

    std::int32_t price() const override { return water_price(); }
    std::int32_t sell_price() const override { return 0; }
    const std::string& name() const override;
    const std::string& type_name() const override { return name(); }
    ShopImage make_shop_image() const override;
    Ptr clone() const override;
    bool farm_inventory() const override { return true; }
    // The farm holds as much water as its water storage takes.
    bool storage_full(Game& game) const override;
    // The record is the base part alone; a loaded item leaves the price as it is.
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::Water, "class quill::sun_vale::Water")
