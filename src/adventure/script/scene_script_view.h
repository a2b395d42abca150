// What scripts get for a scene (the Lua class "LuaSceneWrapper": cursor_position() and
// run_script(name)) and for a script run it started (the Lua class "ScriptRun": stop() and
// is_running()). Views that a script keeps after their scene or run has gone answer as an empty
// scene would and change nothing.
#pragma once

struct lua_State;

namespace quill::wander_trail {

class LuaSceneWrapper;

// Pushes the scene's view on the stack of the state (or of one of its threads).
void push_scene_script_view(lua_State* state, LuaSceneWrapper& scene);

// The classes the scene's scripts see; the adventure's wiring adds them to every state the host
// opens.
void register_scene_script_classes(lua_State* state);

}  // namespace quill::wander_trail
