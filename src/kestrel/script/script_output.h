// Where script output and script errors go: the log channels "lua" and "lua_error", the
// system's debugger output and the script debugger window.
#pragma once

#include <string>

struct lua_State;

namespace quill {
class LogChannel;
}

namespace quill::sun_vale {

LogChannel& lua_log();
LogChannel& lua_error_log();

// The text print shows for the value at `index`: a string as it is, a number as Lua writes it
// ("%.14g"), "nil", "true" or "false", else the value's type name.
std::string script_value_text(lua_State* state, int index);

// A text that ends in a line end: to "lua", the debugger output and the window's plain output
// (print) or its HTML output (print_html).
void script_print(const std::string& text);
void script_print_html(const std::string& text);

// Writes an error text to "lua_error" (when the log lets it through).
void log_script_error(const std::string& text);

}  // namespace quill::sun_vale
