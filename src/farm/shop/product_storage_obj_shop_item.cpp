// The product storage's shop entry.
#include "farm/shop/product_storage_obj_shop_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm.h"
#include "farm/rules/game.h"
#include "farm/shop/product_storage_obj_item.h"

namespace sun_vale {

// Turns a click on the storage's shop entry into a selling mark on the town. Click and cursor both
// look up the current farm's storage afresh and put the same question to can_sell(), so cursor 7
// appears just when a click would go on to mark the town, and 1 otherwise.
ProductStorageObj* ProductStorageObjShopItem::storage() const {
    const boost::shared_ptr<Farm> farm = game().current_farm();
    return farm ? &farm->product_storage() : nullptr;
}

bool ProductStorageObjShopItem::on_click(ShopControl* /*control*/) {
    ProductStorageObj* building = storage();
    if (building && can_sell(game(), *building->inventory())) building->mark_town_for_selling();
    return true;
}

std::shared_ptr<ShopItem> ProductStorageObjShopItem::clone() const {
    return std::make_shared<ProductStorageObjShopItem>(game(), building_name());
}

std::int32_t ProductStorageObjShopItem::cursor() {
    ProductStorageObj* building = storage();
    // The null test must stand before can_sell(), which needs the building's inventory.
    if (game().has_mark("cant_sell_items") || !building || !can_sell(game(), *building->inventory())) return 1;
    return 7;
}

boost::shared_ptr<ChangeCapacityItem> ProductStorageObjShopItem::make_item() {
    return boost::make_shared<ProductStorageObjItem>(game().game_holder(), building_name());
}

}  // namespace sun_vale
