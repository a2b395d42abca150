// Scene script runs over the game's script state.
#include "adventure/script/script_run.h"

#include <luabind/lua_include.hpp>

#include <utility>

#include "adventure/script/lua_script_wrapper_base.h"
#include "adventure/script/scene_script_view.h"
#include "kestrel/script/script_host.h"
#include "kestrel/script/script_output.h"

namespace quill::wander_trail {

ScriptRun::ScriptRun(std::string function_name) : function_name_(std::move(function_name)), thread_ref_(LUA_NOREF) {}

ScriptRun::~ScriptRun() { release_thread(); }

void ScriptRun::release_thread() {
    lua_State* state = sun_vale::script_lua_state();
    if (thread_ref_ != LUA_NOREF && state && sun_vale::script_state_serial() == state_serial_)
        luaL_unref(state, LUA_REGISTRYINDEX, thread_ref_);
    thread_ref_ = LUA_NOREF;
    thread_ = nullptr;
}

void ScriptRun::stop() {
    ended_ = true;
    // A run stopped from inside its own step keeps its coroutine until the step returns.
    if (!stepping_) release_thread();
}

void ScriptRun::step(LuaSceneWrapper& scene) {
    if (ended_) return;
    lua_State* state = sun_vale::script_lua_state();
    if (!state || (thread_ && sun_vale::script_state_serial() != state_serial_)) {
        // The state this run lived in has closed.
        thread_ref_ = LUA_NOREF;
        stop();
        return;
    }
    int arguments = 0;
    if (!thread_) {
        thread_ = lua_newthread(state);
        thread_ref_ = luaL_ref(state, LUA_REGISTRYINDEX);
        state_serial_ = sun_vale::script_state_serial();
        if (!push_script_function(thread_, function_name_)) {
            sun_vale::log_script_error("script run " + function_name_ + ": no such function");
            stop();
            return;
        }
        push_scene_script_view(thread_, scene);
        arguments = 1;
    } else {
        // Values the last yield handed back are not passed in again.
        lua_settop(thread_, 0);
    }
    stepping_ = true;
    const int status = lua_resume(thread_, state, arguments);
    stepping_ = false;
    if (status == LUA_YIELD) {
        if (ended_) release_thread();
        return;
    }
    if (status != 0) {
        const char* text = lua_tostring(thread_, -1);
        sun_vale::log_script_error("script run " + function_name_ + ": " + (text ? text : "error"));
    }
    stop();
}

}  // namespace quill::wander_trail
