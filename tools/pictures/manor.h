// The old manor's things for the adventure's scenes, drawn so that each reads as what it is at the
// size the scene shows it: the hall's curios, keys, doors and cupboard, the cellar's keys, shrine
// and doors, the garden's tools, cat and gate, the tower's puzzle pieces, its bats and its lock
// plate, and the plates and keys of the tower's keypad. Holes a click should not pass through
// (a key's bow, a gear's hub) are filled with a darker shade, never left clear.
#pragma once

#include <string>

#include "pictures.h"

namespace pictures {

// Draws the manor picture of that name into the canvas, fitted and centred; false for a name that
// is not one of the manor's. The names:
//   camera book vase clock teacup hat scroll coin brass_key iron_key door door_open cupboard
//   cross candle painting bell bell_lit bell_pressed sign_board
//   shrine candle_stub amphora amphora_cracked amphora_broken stairs_up stairs_down
//   garden_door garden_door_open cellar_door tower_gate tower_gate_open
//   watering_can rake shovel flower_pot bucket glove purse cat mower
//   standing_stone stone_glow bat scales crate hive telescope valve computer dial small_door
//   lock_plate gear tower_key note_pad experience info_button info_button_lit info_button_dim
//   keypad_<digit>[_lit|_pressed] keypad_submit[...] keypad_erase[...] close_button[...]
bool draw_manor(Canvas& canvas, const std::string& name);

}  // namespace pictures
