// The towns' scenes: the first town's green with its plaza and hedge, and Willowford by the river
// with its mill, water wheel, the old manor and the reeds along the bank.
#pragma once

#include <string>

#include "pictures.h"

namespace pictures {

// Draws the town picture of that name, fitted and centred; false for a name that is not one of
// the towns'. The names:
//   town_square town_hedge                              the first town's ground and foreground
//   willow_meadow willow_river willow_reeds             Willowford's ground, river and foreground
//   willow_mill willow_wheel willow_manor willow_roof   its buildings
//   ring                                                the first town's hidden ring
//   village_normal village_active village_selected village_disabled   a town's marker on the map
bool draw_town(Canvas& canvas, const std::string& name);

}  // namespace pictures
