// What the farm wires before the program runs: the slots its model and HUD leave to the folders
// built on them (script modules, the GUI's makers, the mini-games, the tutorial's screens, the
// design tools), filled in one place, after the adventure layer's. Each slot is listed beside
// its storage as a `quill::WiredSlot` of "wire_farm" (quill/wired_slot.h), which the wiring test
// walks.
#pragma once

namespace sun_vale {

// Fills every slot, the adventure's first; filling them again changes nothing. The program's
// start calls it, and so do the test programs of the layers that play the farm.
void wire_farm();

}  // namespace sun_vale
