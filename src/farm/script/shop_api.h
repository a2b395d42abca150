// The farm shop in the scripts: the classes "RidgesShopItem" (its sell panel) and "ShopControl"
// (its ridges entry), registered whenever the script state opens.
#pragma once

namespace sun_vale {

class RidgesShopItem;
class ShopControl;

// The listed entry whose key is "ridge", or null.
RidgesShopItem* shop_control_ridges_entry(const ShopControl& control);

}  // namespace sun_vale
