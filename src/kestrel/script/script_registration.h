// What the host's binding files register when the state opens (host use only).
#pragma once

struct lua_State;

namespace quill::sun_vale::detail {

// The binding library, its error handler and the host's functions and value classes.
void register_host_bindings(lua_State* state);
// The script value classes (Position, PositionF, Dimensions, DimensionsF, Rectangle, Vector2I)
// and IOStream.
void register_value_classes(lua_State* state);
// The serialisers of script values: the plain kinds, then the value classes.
void register_plain_script_values(lua_State* state);
void register_script_values(lua_State* state);
// Stores the help texts of every script function in the debugger hook (script_help.cpp).
void register_host_help();
constexpr unsigned kScriptHelpEntries = 101;

}  // namespace quill::sun_vale::detail
