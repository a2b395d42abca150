// The bouquet shop in the scripts: the classes "BouquetsScreen", "DragBouquetItemControl",
// "BouquetItems" and the sell buttons, registered whenever the script state opens, and the
// global "g_bouquets_screen".
#pragma once

struct lua_State;

namespace sun_vale {

class BouquetsScreen;

// "g_bouquets_screen" becomes the screen (nothing while the script state is closed).
void set_bouquets_screen_global(BouquetsScreen& screen);
// "g_bouquets_screen" becomes nil when it is that screen.
void clear_bouquets_screen_global(BouquetsScreen& screen);

// The topic's Lua bindings; the farm's wiring (`wire_farm`) adds them to every state the host opens.
void register_bouquets_screen_api(lua_State* state);

}  // namespace sun_vale
