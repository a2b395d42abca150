// The global map in the scripts: the class "GlobalMapScreen" with its towns' count and centres,
// registered whenever the script state opens, and the global "g_global_map".
#pragma once

struct lua_State;

namespace sun_vale {

class GlobalMapScreen;

constexpr char kGlobalMapGlobal[] = "g_global_map";

// "g_global_map" becomes the screen (nothing while the script state is closed).
void set_global_map_global(GlobalMapScreen& screen);
// "g_global_map" becomes nil when it is that screen, so scripts never reach a destroyed map.
void clear_global_map_global(GlobalMapScreen& screen);

// The topic's Lua bindings; the farm's wiring (`wire_farm`) adds them to every state the host opens.
void register_map_api(lua_State* state);

}  // namespace sun_vale
