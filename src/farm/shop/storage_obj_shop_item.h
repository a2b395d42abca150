// What the shop entries of the two storage buildings share: the building on the current farm,
// the progress after a bought level, showing the count in the shop and the "<stem><level + 1>"
// key. Each entry keeps its own click, cursor and level item.
#pragma once

#include <string>

#include "farm/shop/change_capacity_shop_item.h"

namespace sun_vale {

template <class Storage>
class StorageObjShopItem : public ChangeCapacityShopItem {
public:
    StorageObjShopItem(Game& game, const std::string& building_name, const char* key_stem)
        : ChangeCapacityShopItem(game, building_name), key_stem_(key_stem) {}

    // The building on the game's current farm (null without one).
    virtual Storage* storage() const = 0;
    const ChangeCapacityObj* capacity_object() const override { return storage(); }
    ChangeCapacityObj* capacity_object() override { return storage(); }

    void buy() override {
        ChangeCapacityShopItem::buy();
        if (Storage* building = storage()) building->update_progress();
    }
    void set_shop_control(quill::kestrel::Control* control) override {
        shop_control_ = control;
        Storage* building = storage();
        if (!building) return;
        if (control) building->attach_to_shop(*control);
        building->on_inventory_changed(*building->inventory());
    }
    // "<stem><level + 1>" while a level is for sale, the stem alone otherwise.
    std::string key() override {
        const ChangeCapacityObj* building = capacity_object();
        if (building && can_buy()) return key_stem_ + std::to_string(building->level() + 1);
        return key_stem_;
    }

private:
    std::string key_stem_;
    quill::kestrel::Control* shop_control_ = nullptr;
};

}  // namespace sun_vale
