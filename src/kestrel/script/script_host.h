// The game's script state: opened once at start-up with the boot script, closed at exit.
#pragma once

#include <cstdint>
#include <string>

struct lua_State;

namespace quill::sun_vale {

// Registers a game layer's classes and functions in a newly opened state; runs after the host's
// own and before the script-value serialisers. Hooks added twice run once.
using ScriptBindings = void (*)(lua_State* state);
void add_script_bindings(ScriptBindings bindings);
void remove_script_bindings(ScriptBindings bindings);

// Opens the state (closing one that is open): standard libraries, debugger hook, bindings,
// serialisers, the global "decoda_name", then the boot script "scripts/make.lua" of the current
// folder, read from the disk. A boot script that fails is reported and start-up goes on.
void script_init();
// Closes the state; afterwards script_lua_state() is null.
void script_close();
namespace script_detail {
// The open state and its serial, read inline by every script step.
inline lua_State* open_state = nullptr;
inline std::uint64_t open_serial = 0;
}  // namespace script_detail

// The open state, or null.
inline lua_State* script_lua_state() { return script_detail::open_state; }
// Changes with every opening, so a holder of a reference can tell that its state has gone.
inline std::uint64_t script_state_serial() { return script_detail::open_serial; }

// Runs the boot script again over the same state; earlier globals stay.
void reload_scripts();

// Runs a script text; its last result decides (a chunk that returns nothing gives false). Errors
// are reported on "lua_error" and give false. The state's stack is left as it was found.
bool script_run_text(const std::string& text);

// Calls the global of that name with no arguments for one boolean result. False when the state
// is closed, the global cannot be called, the call raises or the result is no boolean: `error`
// then tells why. The stack is left as it was found.
bool script_call_global_bool(const std::string& name, bool& result, std::string& error);

// The binding library's handler for errors of calls from game code into scripts: sends the error
// text to the debugger output and the window's HTML output.
int script_pcall_error(lua_State* state);

// Sets the global to nil; nothing when the state is closed.
void script_clear_global(const char* name);
void script_clear_game();
void script_clear_bouquets_screen();
void script_clear_town_screen();
void script_clear_shop_screen_farm();

// The globals the game publishes (script_global.h sets them).
constexpr char kGameGlobal[] = "g_game";
constexpr char kBouquetsScreenGlobal[] = "g_bouquets_screen";
constexpr char kTownScreenGlobal[] = "g_town_screen";
constexpr char kShopScreenFarmGlobal[] = "g_shop_screen_farm";

// The boot script, relative to the current folder.
constexpr char kScriptsFolder[] = "scripts";
constexpr char kBootScript[] = "scripts/make.lua";

}  // namespace quill::sun_vale
