// Script output and error routing.
#include "kestrel/script/script_output.h"

#include <lua.hpp>

#include <cstdio>

#include "kestrel/script/debug_hook.h"
#include "platform/os/debug_output.h"
#include "quill/log/log_channel.h"

namespace quill::sun_vale {

LogChannel& lua_log() {
    // Made on the first call and never deleted, so code that logs while statics are being
    // destroyed at exit still finds a live channel.
    static LogChannel* channel = new LogChannel("lua", kLogInfo, 0);
    return *channel;
}

LogChannel& lua_error_log() {
    static LogChannel* channel = new LogChannel("lua_error", kLogError, 0);
    return *channel;
}

std::string script_value_text(lua_State* state, int index) {
    switch (lua_type(state, index)) {
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        // The explicit length keeps zero bytes inside a Lua string; building from the pointer
        // alone would stop at the first one.
        return std::string(text, length);
    }
    case LUA_TNUMBER: {
        char text[64];
        // Formatting goes through double, so an integer 3 prints as "3".
        std::snprintf(text, sizeof text, LUA_NUMBER_FMT, static_cast<double>(lua_tonumber(state, index)));
        return text;
    }
    case LUA_TNIL: return "nil";
    case LUA_TBOOLEAN: return lua_toboolean(state, index) ? "true" : "false";
    // Tables, functions and userdata give just their type name, such as "table"; no __tostring is
    // called.
    default: return lua_typename(state, lua_type(state, index));
    }
}

namespace {

void to_log(LogChannel& channel, const std::string& text) {
    // A record that tests false skips the log only; script_print still goes on to the debugger
    // output and the window.
    if (LogRecord record = channel.open()) {
        record << text;
        record.flush();
    }
}

}  // namespace

void script_print(const std::string& text) {
    to_log(lua_log(), text);
    platform::os::debug_output(text);
    lua_debug_wnd::debug_hook().print(text);
}

void script_print_html(const std::string& text) {
    to_log(lua_log(), text);
    platform::os::debug_output(text);
    lua_debug_wnd::debug_hook().print_html(text);
}

void log_script_error(const std::string& text) { to_log(lua_error_log(), text); }

}  // namespace quill::sun_vale
