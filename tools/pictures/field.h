// The field's pictures: the beds the plants stand in (dug soil, and the boards of the bought
// decoration round it), the parts of the first farm's plants, the special plants whole and the
// fly-catcher's patch of meadow.
#pragma once

#include <string>

#include "pictures.h"

namespace pictures {

// Draws the field picture of that name, fitted and centred; false for a name that is not one of
// the field's. The names:
//   bed bed_framed bed_boards     a plant's bed of dug soil, the soil inside boards, the boards
//   catcher_meadow                the fly-catcher's meadow over the whole screen
//   farm_ground river_farm_ground the first farm's meadow, the second's with the river at its top
//   plant_stem plant_leaves       a plant's stem and its pair of leaves
//   sunflower_head sunflower_heart carrot_top carrot_frond carrot_root rose_bud rose_bloom
//   crimson_bloom golden_bloom marigold_leaves marigold_head
//                                 the farms' plants' heads, tops and roots
//   marigold_plant dionaea_plant waterlily_plant nettle_plant thistle_plant sprinkler_rose_plant
//                                 the special plants whole, as the buy screen shows them
//   crimson_rose_plant golden_rose_plant
//                                 the finer roses whole, as the upgrade choice shows them
bool draw_field(Canvas& canvas, const std::string& name);

}  // namespace pictures
