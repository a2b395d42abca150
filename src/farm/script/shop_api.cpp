// The farm shop in the scripts.
#include "farm/script/shop_api.h"

#include <luabind/luabind.hpp>

#include "farm/hud/shop_control.h"
#include "farm/screens/screen_script_global.h"
#include "farm/screens/shop_screen_farm.h"
#include "farm/script/script_global_slot.h"
#include "farm/shop/ridges_shop_item.h"
#include "kestrel/script/script_host.h"

namespace sun_vale {

// Lets a script walk from the published shop screen to its shop control, on to the ridges entry
// and the entry's sell button, so it can find where the button is.
RidgesShopItem* shop_control_ridges_entry(const ShopControl& control) {
    // The cast gives null both when there is no entry and when the entry is of another type, so
    // the script sees nil in either case. The shop control keeps the ownership.
    return dynamic_cast<RidgesShopItem*>(control.ridges_entry().get());
}

// Returns the address of the screen's own control, so it is never null and lasts no longer than
// the screen.
ShopControl* shop_screen_farm_control(ShopScreenFarm& screen) { return &screen.shop_control(); }

void register_shop_api(lua_State* state) {
    using luabind::class_;
    luabind::module(state)[class_<RidgesShopItem>("RidgesShopItem")
                               .def("have_sell_button", &RidgesShopItem::have_sell_button)
                               .def("sell_button_visible", &RidgesShopItem::sell_button_visible)
                               .def("sell_button_center_position", &RidgesShopItem::sell_button_center_position),
                           class_<ShopControl>("ShopControl").def("ridges_shop_item", &shop_control_ridges_entry),
                           class_<ShopScreenFarm>("ShopScreenFarm").def("shop_control", &shop_screen_farm_control)];
}

namespace {

ScriptGlobalSlot<ShopScreenFarm> shop_screen_global_slot(quill::sun_vale::kShopScreenFarmGlobal);

}  // namespace

void set_shop_screen_farm_global(ShopScreenFarm& screen) { shop_screen_global_slot.set(screen); }

// A screen that has already been replaced leaves its successor's global alone.
void clear_shop_screen_farm_global(ShopScreenFarm& screen) { shop_screen_global_slot.clear(screen); }

}  // namespace sun_vale
