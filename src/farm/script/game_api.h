// The running game in the scripts: the classes "Game", "QuestsInfo" and "Town", registered
// whenever the script state opens, and the global "g_game".
#pragma once

struct lua_State;

namespace sun_vale {

class Game;

// "g_game" becomes the game (nothing while the script state is closed).
void set_game_global(Game& game);
// "g_game" becomes nil when it is that game (a game made for loading and dropped leaves the
// running game's).
void clear_game_global(Game& game);

// The topic's Lua bindings; the farm's wiring (`wire_farm`) adds them to every state the host opens.
void register_game_api(lua_State* state);

}  // namespace sun_vale
