// The conditions in the scripts: each condition kind of the quests and tutorials as a function
// of the game.
#pragma once

struct lua_State;

namespace sun_vale {

// The topic's Lua bindings; the farm's wiring (`wire_farm`) adds them to every state the host opens.
void register_conditions_api(lua_State* state);

}  // namespace sun_vale
