// The farm shop in the scripts: the classes "RidgesShopItem" (its sell panel), "ShopControl" (its
// ridges entry) and "ShopScreenFarm" (its shop control), registered whenever the script state
// opens, and the global "g_shop_screen_farm".
#pragma once

struct lua_State;

namespace sun_vale {

class RidgesShopItem;
class ShopControl;
class ShopScreenFarm;

// The listed entry whose key is "ridge", or null.
RidgesShopItem* shop_control_ridges_entry(const ShopControl& control);
ShopControl* shop_screen_farm_control(ShopScreenFarm& screen);
// "g_shop_screen_farm" becomes the screen (nothing while the script state is closed).
void set_shop_screen_farm_global(ShopScreenFarm& screen);
// "g_shop_screen_farm" becomes nil when it is that screen.
void clear_shop_screen_farm_global(ShopScreenFarm& screen);

// The topic's Lua bindings; the farm's wiring (`wire_farm`) adds them to every state the host opens.
void register_shop_api(lua_State* state);

}  // namespace sun_vale
