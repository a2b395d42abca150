// The water storage's shop entry.
#include "farm/shop/water_storage_obj_shop_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm.h"
#include "farm/plants/water.h"
#include "farm/rules/game.h"
#include "farm/shop/storage_views.h"
#include "farm/shop/water_storage_obj_item.h"

namespace sun_vale {

// Sells the water storage's levels and opens the buy-water screen on a click. The building is
// looked up through the game's current farm on each use, so storage may be null and callers test
// it. The screen's handle is held here until the next one replaces it or the entry goes.
WaterStorageObjShopItem::~WaterStorageObjShopItem() { buy_water_screen_.reset(); }

WaterStorageObj* WaterStorageObjShopItem::storage() const {
    const boost::shared_ptr<Farm> farm = game().current_farm();
    return farm ? &farm->water_storage() : nullptr;
}

bool WaterStorageObjShopItem::update_item(float seconds) {
    ChangeCapacityShopItem::update_item(seconds);
    // Refreshed on every update, so the control follows changes in the player's money.
    if (WaterStorageObj* building = storage()) building->refresh_affordability();
    return true;
}

bool WaterStorageObjShopItem::on_click(ShopControl* /*control*/) {
    const bool full = Water().storage_full(game());
    if (!full && !game().has_mark("cant_buy_water") && was_hit()) {
        if (StorageViews* views = storage_views()) buy_water_screen_ = views->push_buy_water_screen(game(), {});
    }
    return true;
}

std::shared_ptr<ShopItem> WaterStorageObjShopItem::clone() const {
    return std::make_shared<WaterStorageObjShopItem>(game(), building_name());
}

std::int32_t WaterStorageObjShopItem::cursor() {
    WaterStorageObj* building = storage();
    // The same conditions that stop a purchase, a ban or no room, give cursor 1; a missing
    // building does too.
    if (game().has_mark("cant_buy_water") || !building || !storage_has_room(game(), *building->inventory())) return 1;
    return 7;
}

boost::shared_ptr<ChangeCapacityItem> WaterStorageObjShopItem::make_item() {
    return boost::make_shared<WaterStorageObjItem>(game().game_holder(), building_name());
}

}  // namespace sun_vale
