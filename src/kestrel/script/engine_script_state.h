// The engine layer's own script state, which this game never opens.
#pragma once

struct lua_State;

namespace quill::kestrel {

// Always null: scripted adventure objects find no state and run without scripts; every script of
// the game runs in the game's state (script_host.h).
lua_State* engine_lua_state();

}  // namespace quill::kestrel
