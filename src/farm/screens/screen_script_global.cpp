// The screens the scripts see by name, as slots of the farm's wiring: a screen that publishes
// itself through ScreenScriptGlobal joins this list.
#include "farm/screens/screen_script_global.h"

#include "quill/wired_slot.h"

namespace sun_vale {

class BouquetsScreen;
class GlobalMapScreen;
class ShopScreenFarm;
class TownScreen;

namespace {

template <class Screen>
bool script_global_filled() {
    return ScreenScriptGlobal<Screen>::set && ScreenScriptGlobal<Screen>::clear;
}

const quill::WiredSlot bouquets_global_slot("ScreenScriptGlobal<BouquetsScreen>", "wire_farm",
                                            &script_global_filled<BouquetsScreen>);
const quill::WiredSlot global_map_global_slot("ScreenScriptGlobal<GlobalMapScreen>", "wire_farm",
                                              &script_global_filled<GlobalMapScreen>);
const quill::WiredSlot shop_global_slot("ScreenScriptGlobal<ShopScreenFarm>", "wire_farm",
                                        &script_global_filled<ShopScreenFarm>);
const quill::WiredSlot town_global_slot("ScreenScriptGlobal<TownScreen>", "wire_farm",
                                        &script_global_filled<TownScreen>);

}  // namespace

}  // namespace sun_vale
