// The skills' and the perks' badges: a round plate of its own colour with a picture of what it
// raises, so the skill-up and perks screens' choices and the level-up sheet's tiles tell them apart.
#pragma once

#include <string>

#include "pictures.h"

namespace pictures {

// Draws the skill or perk badge of that name, fitted and centred; false for a name that is not one
// of theirs. The names:
//   skill_attack           a fly swatter striking, on red: the player's clicks hurt pests more
//   skill_trade            a heap of coins before a bag, on blue: better prices
//   skill_helper_attack    the helper robin's head with its sharp beak, on orange: its bite
//   skill_gardening        a sprout in a mound of soil under a drop, on gold: richer plants
//   perk_quick_hands       an open hand darting, with a star, on violet: more experience, a bed
//   perk_sharp_beak        the robin's long beak with a glint at its tip, on teal: the helper's speed
bool draw_skill(Canvas& canvas, const std::string& name);

}  // namespace pictures
