// Script coroutines over the game's state.
#include "kestrel/script/script.h"

#include <lua.hpp>

#include "kestrel/config/config_value.h"
#include "kestrel/script/debug_hook.h"
#include "kestrel/script/script_host.h"
#include "kestrel/script/script_output.h"
#include "kestrel/script/script_step.h"
#include "platform/os/debug_output.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"

namespace quill::sun_vale {

// Runs a global script function as a coroutine, step by step. Calling start only records the name;
// the next begin_step that finds an open state creates the thread, and end_step reports a run-time
// error and lets the thread go. The registry reference, the thread pointer and the state serial
// belong together: the reference means something only in the state whose serial was stored with
// it.
const kestrel::ConfigValueReadOnly<bool> script_name_logging("debug/@log_script_name", false);

namespace {

void report_function_error(const std::string& function_name, const std::string& error) {
    const std::string plain = "Error lua_script_function:" + function_name + " Lua error:" + error + "\n";
    log_script_error(plain);
    platform::os::debug_output(plain);
    lua_debug_wnd::debug_hook().print(plain);
    lua_debug_wnd::debug_hook().print_html("<FONT color='red'><b>Error lua_script_function:" + function_name +
                                           " Lua error:</b></FONT>" + error + "\n");
}

}  // namespace

Script::Script(bool remove_when_finished) : remove_when_finished_(remove_when_finished), thread_ref_(LUA_NOREF) {}

Script::~Script() { end(); }

void Script::start(const std::string& function_name) {
    finished_ = false;
    start_pending_ = true;
    function_name_ = function_name;
}

void Script::end() {
    lua_State* state = script_lua_state();
    // Reference numbers are local to one state's registry: if 7 was taken under serial 1 and the
    // open state has serial 2, releasing 7 there could free a slot that belongs to another owner.
    if (thread_ref_ != LUA_NOREF && state && script_state_serial() == state_serial_)
        luaL_unref(state, LUA_REGISTRYINDEX, thread_ref_);
    thread_ref_ = LUA_NOREF;
    thread_ = nullptr;
}

void Script::on_update() { ScriptStep::run(*this); }

lua_State* Script::begin_step(lua_State*& state) {
    if (script_name_logging.value()) {
        if (LogRecord record = log_info().open()) record << name << std::endl;
    }
    state = script_lua_state();
    if (thread_ && (!state || script_state_serial() != state_serial_)) {
        // The state this coroutine lived in has closed.
        thread_ = nullptr;
        thread_ref_ = LUA_NOREF;
    }
    if (start_pending_ && state) {
        end();
        thread_ = lua_newthread(state);
        // Pops the thread that lua_newthread pushed, so the shared state's stack returns to its
        // old height.
        thread_ref_ = luaL_ref(state, LUA_REGISTRYINDEX);
        state_serial_ = script_state_serial();
        lua_getglobal(thread_, function_name_.c_str());
    }
    // Without an open state this returns null and leaves start_pending_ as it was.
    if (!thread_ || finished_) return nullptr;
    // Values a yield handed back are not passed in again.
    if (!start_pending_) lua_settop(thread_, 0);
    return thread_;
}

void Script::end_step(int status) {
    lua_State* thread = thread_;
    if (status == LUA_ERRRUN) {
        const char* text = lua_tostring(thread, -1);
        // An error value need not be a string: error({}) has no text, so its type name, "table",
        // is reported instead.
        const std::string error = text ? text : luaL_typename(thread, -1);
        lua_pop(thread, 1);
        report_function_error(function_name_, error);
    }
    finished_ = true;
    end();
    if (remove_when_finished_) done_ = true;
}

}  // namespace quill::sun_vale
