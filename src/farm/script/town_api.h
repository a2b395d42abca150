// The town screen in the scripts: the class "TownScreen" with its large quest holder's state,
// registered whenever the script state opens, and the global "g_town_screen".
#pragma once

struct lua_State;

namespace sun_vale {

class TownScreen;

// "g_town_screen" becomes the screen (nothing while the script state is closed).
void set_town_screen_global(TownScreen& screen);
// "g_town_screen" becomes nil when it is that screen.
void clear_town_screen_global(TownScreen& screen);

// The topic's Lua bindings; the farm's wiring (`wire_farm`) adds them to every state the host opens.
void register_town_api(lua_State* state);

}  // namespace sun_vale
