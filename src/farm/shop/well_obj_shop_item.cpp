// The well's shop entry.
#include "farm/shop/well_obj_shop_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm.h"
#include "farm/rules/game.h"
#include "farm/shop/well_obj_item.h"

namespace sun_vale {

// Offers the well's levels in the shop, reaching the building through the game's current farm on
// each call, so the result is null without one. capacity_object passes that building on, and key
// builds on it.
WellObj* WellObjShopItem::well() const {
    const boost::shared_ptr<Farm> farm = game().current_farm();
    return farm ? &farm->well() : nullptr;
}

const ChangeCapacityObj* WellObjShopItem::capacity_object() const { return well(); }

bool WellObjShopItem::update_item(float seconds) {
    ChangeCapacityShopItem::update_item(seconds);
    return true;
}

std::string WellObjShopItem::key() {
    const ChangeCapacityObj* building = capacity_object();
    // The key names the level for sale, not the one owned: a well at level 2 gives "well_3". With
    // nothing to buy only the bare prefix is left.
    if (building && can_buy()) return "well_" + std::to_string(building->level() + 1);
    return "well_";
}

std::shared_ptr<ShopItem> WellObjShopItem::clone() const {
    return std::make_shared<WellObjShopItem>(game(), building_name());
}

boost::shared_ptr<ChangeCapacityItem> WellObjShopItem::make_item() {
    return boost::make_shared<WellObjItem>(game().game_holder(), building_name());
}

}  // namespace sun_vale
