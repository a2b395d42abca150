// The application in the scripts: the function "top_screen", registered whenever the script
// state opens.
#pragma once

#include <string>

struct lua_State;

namespace sun_vale {

// The name of the top screen of the running application's farm screen system; empty without
// an application, a screen system or a screen.
std::string top_screen_name();

// The topic's Lua bindings; the farm's wiring (`wire_farm`) adds them to every state the host opens.
void register_app_api(lua_State* state);

}  // namespace sun_vale
