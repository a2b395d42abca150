// The mini-games' screen makers as slots of the farm's wiring.
#include "farm/screens/mini_game_screens.h"

#include "quill/wired_slot.h"

namespace sun_vale {

namespace {

const quill::WiredSlot mini_game_screens_slot("MiniGameScreens", "wire_farm", [] {
    return MiniGameScreens::make_mini_game && MiniGameScreens::make_hidden_object && MiniGameScreens::make_game_screen;
});

}  // namespace

}  // namespace sun_vale
