// The host's functions in the script state: output, the debugger window, script texts, reloads.
#include <luabind/luabind.hpp>

#include <lua.hpp>

#include <string>

#include "kestrel/script/debug_hook.h"
#include "kestrel/script/script_host.h"
#include "kestrel/script/script_output.h"
#include "kestrel/script/script_registration.h"
#include "platform/window/message_box.h"

namespace quill::sun_vale {

namespace {

std::string line_of(const luabind::object& value) {
    lua_State* state = value.interpreter();
    value.push(state);
    std::string text = script_value_text(state, -1);
    lua_pop(state, 1);
    return text + "\n";
}

void print_value(const luabind::object& value) { script_print(line_of(value)); }

void print_html_value(const luabind::object& value) { script_print_html(line_of(value)); }

// Blocks until the box is closed; without a display the text goes to the debugger output.
void print_msg(const luabind::object& value) {
    lua_State* state = value.interpreter();
    value.push(state);
    const int type = lua_type(state, -1);
    const std::string text = type == LUA_TSTRING || type == LUA_TNUMBER ? script_value_text(state, -1) : std::string();
    lua_pop(state, 1);
    platform::window::message_box(nullptr, text, "Lua Message",
                                  platform::window::box_style::Ok | platform::window::box_style::IconInformation);
}

void clear_debug_wnd() { lua_debug_wnd::debug_hook().clear(); }

// Runs a text in the calling thread; its errors go to "lua_error" and the stack stays as found.
void start_script_text_action(lua_State* state, const std::string& text) {
    if (text.empty()) return;
    const int top = lua_gettop(state);
    if (luaL_loadstring(state, text.c_str()) == LUA_OK && lua_pcall(state, 0, LUA_MULTRET, 0) == LUA_OK) {
        lua_settop(state, top);
        return;
    }
    const char* message = lua_tostring(state, -1);
    const std::string error = message ? message : luaL_typename(state, -1);
    lua_settop(state, top);
    const std::string plain = "Lua error:" + error + "\n";
    log_script_error(plain);
    lua_debug_wnd::debug_hook().print_html(plain);
}

}  // namespace

namespace detail {

void register_host_bindings(lua_State* state) {
    luabind::open(state);
    luabind::disable_super_deprecation();
    luabind::set_pcall_callback(&script_pcall_error);
    luabind::module(state)[luabind::def("print", &print_value), luabind::def("print_html", &print_html_value),
                           luabind::def("print_msg", &print_msg)];
    register_value_classes(state);
    luabind::module(
        state)[luabind::def("start_script_text_action", &start_script_text_action),
               luabind::def("clear_debug_wnd", &clear_debug_wnd), luabind::def("reload_scripts", &reload_scripts)];
}

}  // namespace detail

}  // namespace quill::sun_vale
