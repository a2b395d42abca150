// The product storage's shop entry.
#include "farm/shop/product_storage_obj_shop_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm.h"
#include "farm/rules/game.h"
#include "farm/shop/product_storage_obj_item.h"

namespace sun_vale {

ProductStorageObj* ProductStorageObjShopItem::storage() const {
    const boost::shared_ptr<Farm> farm = game().current_farm();
    return farm ? &farm->product_storage() : nullptr;
}

const ChangeCapacityObj* ProductStorageObjShopItem::capacity_object() const { return storage(); }

bool ProductStorageObjShopItem::update_item(float seconds) {
    ChangeCapacityShopItem::update_item(seconds);
    return true;
}

bool ProductStorageObjShopItem::on_click(ShopControl* /*control*/) {
    ProductStorageObj* building = storage();
    if (building && can_sell(game(), *building->inventory())) building->mark_town_for_selling();
    return true;
}

void ProductStorageObjShopItem::buy() {
    ChangeCapacityShopItem::buy();
    if (ProductStorageObj* building = storage()) building->update_progress();
}

void ProductStorageObjShopItem::set_shop_control(quill::kestrel::Control* control) {
    shop_control_ = control;
    ProductStorageObj* building = storage();
    if (!building) return;
    if (control) building->attach_to_shop(*control);
    building->on_inventory_changed(*building->inventory());
}

std::string ProductStorageObjShopItem::key() {
    const ChangeCapacityObj* building = capacity_object();
    if (building && can_buy()) return "product_storage_" + std::to_string(building->level() + 1);
    return "product_storage_";
}

std::shared_ptr<ShopItem> ProductStorageObjShopItem::clone() const {
    return std::make_shared<ProductStorageObjShopItem>(game(), building_name());
}

std::int32_t ProductStorageObjShopItem::cursor() {
    ProductStorageObj* building = storage();
    if (game().has_mark("cant_sell_items") || !building || !can_sell(game(), *building->inventory())) return 1;
    return 7;
}

boost::shared_ptr<ChangeCapacityItem> ProductStorageObjShopItem::make_item() {
    return boost::make_shared<ProductStorageObjItem>(game().game_holder(), building_name());
}

}  // namespace sun_vale
