// The HUD's screen makers as slots of the farm's wiring.
#include "farm/hud/hud_screens.h"

#include "quill/wired_slot.h"

namespace sun_vale {

namespace {

const quill::WiredSlot hud_screens_slot("HudScreens", "wire_farm", [] {
    return HudScreens::make_quest_screen && HudScreens::make_level_up_screen && HudScreens::make_buy_water_screen &&
           HudScreens::make_trophy_screen && HudScreens::make_result_screen;
});

}  // namespace

}  // namespace sun_vale
