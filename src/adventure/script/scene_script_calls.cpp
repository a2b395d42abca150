// The scene's Lua calls and the scripts of script scene objects, registered with the model.
#include "adventure/script/scene_script_calls.h"

#include <luabind/lua_include.hpp>

#include "adventure/core/scene_scripts.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/script/level_script_modules.h"
#include "adventure/script/lua_mini_game_wrapper.h"
#include "adventure/script/lua_script_wrapper_base.h"
#include "adventure/script/scene_script_view.h"
#include "kestrel/script/script_host.h"
#include "kestrel/script/script_output.h"

namespace quill::wander_trail {

// Runs script code for a scene: a named action, a yes-or-no condition, or a factory that returns
// the object driving a script scene object. Each takes the current script state, calls in
// protected mode, logs failures and restores the stack height, so a script error does not spread
// to the caller. The action and the condition receive the scene's script view as their single
// argument, while the factory is called with none.
void call_scene_function(WanderTrailScene& scene, const std::string& name) {
    lua_State* state = sun_vale::script_lua_state();
    if (!state) {
        sun_vale::log_script_error("lua_function " + name + ": no script state");
        return;
    }
    const int top = lua_gettop(state);
    if (!push_script_function(state, name)) {
        sun_vale::log_script_error("lua_function " + name + ": no such function");
        return;
    }
    push_scene_script_view(state, scene.lua_wrapper());
    if (lua_pcall(state, 1, 0, 0) != 0) {
        const char* text = lua_tostring(state, -1);
        sun_vale::log_script_error("lua_function " + name + ": " + (text ? text : "error"));
    }
    lua_settop(state, top);
}

// Every failure counts as false: no state, no function, a script error or a result of the wrong
// type.
bool scene_function_holds(WanderTrailScene& scene, const std::string& name) {
    lua_State* state = sun_vale::script_lua_state();
    if (!state) {
        sun_vale::log_script_error("lua_function " + name + ": no script state");
        return false;
    }
    const int top = lua_gettop(state);
    lua_getglobal(state, name.c_str());
    if (!lua_isfunction(state, -1)) {
        lua_settop(state, top);
        sun_vale::log_script_error("lua_function " + name + ": no such function");
        return false;
    }
    push_scene_script_view(state, scene.lua_wrapper());
    bool result = false;
    if (lua_pcall(state, 1, 1, 0) != 0) {
        const char* text = lua_tostring(state, -1);
        sun_vale::log_script_error("lua_function " + name + ": " + (text ? text : "error"));
    } else if (!lua_isboolean(state, -1)) {
        sun_vale::log_script_error("lua_function " + name + ": the result is not a boolean");
    } else {
        result = lua_toboolean(state, -1) != 0;
    }
    lua_settop(state, top);
    return result;
}

// The script's function is a factory, and its table or userdata becomes the script object. Any
// other result, such as nil, leaves the returned pointer null, as does an error.
std::shared_ptr<SceneObjectScript> make_scene_object_script(const std::string& name, LuaScriptSceneObject& owner) {
    lua_State* state = sun_vale::script_lua_state();
    if (!state) return nullptr;
    const int top = lua_gettop(state);
    if (!push_script_function(state, name)) {
        sun_vale::log_script_error("script " + name + ": no such function");
        return nullptr;
    }
    std::shared_ptr<LuaScriptWrapperBase> script;
    if (lua_pcall(state, 0, 1, 0) != 0) {
        const char* text = lua_tostring(state, -1);
        sun_vale::log_script_error("script " + name + ": " + (text ? text : "error"));
    } else if (lua_istable(state, -1) || lua_isuserdata(state, -1)) {
        // A value whose class defines "mini_game" is a scripted mini-game (looked up raw: no
        // script runs).
        script = std::make_shared<LuaScriptWrapperBase>(state, -1);
        if (script->have_lua_function_implementation("mini_game")) {
            // The second wrapper is built on the same value while the first still exists, so its
            // constructor overwrites the script methods with ones bound to its own handle. The
            // assignment then destroys the first wrapper, which clears only the old handle.
            auto wrapper = std::make_shared<LuaMiniGameWrapper>(state, -1);
            // The function's name doubles as the mini-game's name, which its skip block and info
            // text key are built from.
            wrapper->set_name(name);
            script = wrapper;
        }
        // Set after construction, so constructors must not rely on an owner.
        script->set_owner(&owner);
    }
    // The value may leave the stack now, as the wrapper's registry reference keeps it alive.
    lua_settop(state, top);
    return script;
}

}  // namespace quill::wander_trail
