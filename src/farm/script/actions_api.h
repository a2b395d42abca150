// The actions in the scripts: the farm's, game's, item, quest and win actions as functions
// "<name>_action" of the game.
#pragma once

struct lua_State;

namespace sun_vale {

// The topic's Lua bindings; the farm's wiring (`wire_farm`) adds them to every state the host opens.
void register_action_functions(lua_State* state);

}  // namespace sun_vale
