// What the adventure layer wires before the program runs: the slots its model leaves to the
// folders built on it (scene builders, the GUI its objects make, the puzzles, the scripts, the
// design tools), filled in one place. Each slot is listed beside its storage as a
// `quill::WiredSlot` of "wire_adventure" (quill/wired_slot.h), which the wiring test walks.
#pragma once

namespace quill::wander_trail {

// Fills every slot; filling them again changes nothing. The program's start calls it (through
// `sun_vale::wire_farm`), and so do the test programs that play the adventure.
void wire_adventure();

}  // namespace quill::wander_trail
