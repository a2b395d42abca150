// The skills' badges: a round plate of the skill's own colour with a picture of what it raises,
// so the skill-up screen's choices and the level-up sheet's tiles tell the skills apart.
#pragma once

#include <string>

#include "pictures.h"

namespace pictures {

// Draws the skill badge of that name, fitted and centred; false for a name that is not one of
// the skills'. The names:
//   skill_attack           a fly swatter striking, on red: the player's clicks hurt pests more
//   skill_trade            a heap of coins before a bag, on blue: better prices
//   skill_helper_attack    the helper robin's head with its sharp beak, on orange: its bite
//   skill_gardening        a sprout in a mound of soil under a drop, on gold: richer plants
bool draw_skill(Canvas& canvas, const std::string& name);

}  // namespace pictures
