// The scenes behind the menus and shops: the main menu's meadow and the loading screen's country,
// the map's fields and road, the bouquet shop's market with its awning and baskets, the farm
// shop's shelf, the trophy room's panelled wall and the hidden-object game's pantry.
#pragma once

#include <string>

#include "pictures.h"

namespace pictures {

// Draws the scenery picture of that name, fitted and centred; false for a name that is not one
// of the sceneries'. The names:
//   menu_meadow country            the main menu's meadow under its sky; sky and meadow together
//   map_country map_road           the map's fields (shown twice its size) and its road
//   market awning basket           the bouquet shop's market, its striped awning, an order's basket
//   shelf                          the farm shop's wooden shelf under its wares
//   trophy_wall                    the trophy room's panelled wall
//   pantry pantry_basket pantry_jar  the hidden-object game's pantry and the two things to find
bool draw_scenery(Canvas& canvas, const std::string& name);

}  // namespace pictures
