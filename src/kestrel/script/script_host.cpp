// The game's script state, its boot script and script texts.
#include "kestrel/script/script_host.h"

#include <lua.hpp>

#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

#include "kestrel/script/debug_hook.h"
#include "kestrel/script/script_output.h"
#include "kestrel/script/script_registration.h"
#include "platform/os/debug_output.h"
#include "platform/os/file.h"

namespace quill::sun_vale {

namespace {

std::vector<ScriptBindings>& bindings_hooks() {
    static std::vector<ScriptBindings>* hooks = new std::vector<ScriptBindings>();
    return *hooks;
}

// Compiled script texts by text: conditions evaluate the same few texts every update, and a
// chunk without upvalues of its own runs the same from one closure as from a fresh one. Bounded,
// so texts built at run time cannot grow it without end.
constexpr std::size_t kMaxCachedTexts = 1024;
std::unordered_map<std::string, int>& text_cache() {
    static std::unordered_map<std::string, int>* cache = new std::unordered_map<std::string, int>();
    return *cache;
}

void clear_text_cache(lua_State* state) {
    if (state) {
        for (const auto& entry : text_cache()) luaL_unref(state, LUA_REGISTRYINDEX, entry.second);
    }
    text_cache().clear();
}

// Pushes the compiled chunk of `text` (true) or the compiler's message (false).
bool push_text_chunk(lua_State* state, const std::string& text) {
    auto found = text_cache().find(text);
    if (found != text_cache().end()) {
        lua_rawgeti(state, LUA_REGISTRYINDEX, found->second);
        return true;
    }
    if (luaL_loadbuffer(state, text.data(), text.size(), text.c_str()) != LUA_OK) return false;
    if (text_cache().size() >= kMaxCachedTexts) clear_text_cache(state);
    lua_pushvalue(state, -1);
    text_cache().emplace(text, luaL_ref(state, LUA_REGISTRYINDEX));
    return true;
}

// The error value on top of the stack as text (a non-text error gives its type name).
std::string error_text(lua_State* state) {
    const char* text = lua_tostring(state, -1);
    return text ? std::string(text) : std::string(luaL_typename(state, -1));
}

// Reads the boot script from the disk (never from the archives).
bool read_boot_script(std::string& bytes) {
    platform::os::File file;
    if (!file.open(kBootScript, platform::os::FileAccess::read, platform::os::FileCreation::open_existing))
        return false;
    char buffer[16384];
    for (;;) {
        const std::int64_t got = file.read(buffer, sizeof buffer);
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

void run_boot_script(lua_State* state) {
    const int top = lua_gettop(state);
    std::string bytes;
    std::string error;
    bool failed = true;
    if (!read_boot_script(bytes)) {
        error = std::string("cannot open ") + kBootScript;
    } else if (luaL_loadbuffer(state, bytes.data(), bytes.size(), (std::string("@") + kBootScript).c_str()) != LUA_OK ||
               lua_pcall(state, 0, LUA_MULTRET, 0) != LUA_OK) {
        error = error_text(state);
    } else {
        failed = false;
    }
    // The chunk's results are of no use; leaving them would grow the stack with every reload.
    lua_settop(state, top);
    if (!failed) return;
    const std::string plain = "Error reloading script make.lua:" + error + "\n";
    log_script_error(plain);
    platform::os::debug_output(plain);
    lua_debug_wnd::debug_hook().print_html("<FONT color='red'><b>Error reloading script make.lua:</b></FONT>" + error +
                                           "\n");
}

}  // namespace

void add_script_bindings(ScriptBindings bindings) {
    auto& hooks = bindings_hooks();
    if (bindings && std::find(hooks.begin(), hooks.end(), bindings) == hooks.end()) hooks.push_back(bindings);
}

void remove_script_bindings(ScriptBindings bindings) {
    auto& hooks = bindings_hooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), bindings), hooks.end());
}

void script_init() {
    if (script_detail::open_state) script_close();
    lua_State* state = luaL_newstate();
    if (!state) throw std::bad_alloc();
    script_detail::open_state = state;
    ++script_detail::open_serial;
    luaL_openlibs(state);

    lua_debug_wnd::debug_hook().set_lua_state(state);
    detail::register_host_help();
    detail::register_host_bindings(state);
    // A copy: a hook may add or remove hooks.
    const std::vector<ScriptBindings> hooks = bindings_hooks();
    for (ScriptBindings hook : hooks) hook(state);
    detail::register_script_values(state);

    lua_pushstring(state, "Main Thread");
    lua_setglobal(state, "decoda_name");

    run_boot_script(state);
}

void script_close() {
    if (!script_detail::open_state) return;
    clear_text_cache(nullptr);
    lua_close(script_detail::open_state);
    script_detail::open_state = nullptr;
    lua_debug_wnd::debug_hook().set_lua_state(nullptr);
}

void reload_scripts() {
    if (script_detail::open_state) run_boot_script(script_detail::open_state);
}

bool script_run_text(const std::string& text) {
    lua_State* state = script_detail::open_state;
    if (!state) return false;
    const int top = lua_gettop(state);
    if (push_text_chunk(state, text) && lua_pcall(state, 0, LUA_MULTRET, 0) == LUA_OK) {
        const bool result = lua_gettop(state) > top && lua_toboolean(state, -1);
        lua_settop(state, top);
        return result;
    }
    const std::string error = error_text(state);
    lua_settop(state, top);
    const std::string plain = "Lua error:" + error + "\n";
    log_script_error(plain);
    lua_debug_wnd::debug_hook().print_html(plain);
    return false;
}

int script_pcall_error(lua_State* state) {
    const std::string text = error_text(state);
    platform::os::debug_output(text);
    lua_debug_wnd::debug_hook().print_html(text);
    return 0;
}

void script_clear_global(const char* name) {
    if (!script_detail::open_state) return;
    lua_pushnil(script_detail::open_state);
    lua_setglobal(script_detail::open_state, name);
}

void script_clear_game() { script_clear_global(kGameGlobal); }
void script_clear_bouquets_screen() { script_clear_global(kBouquetsScreenGlobal); }
void script_clear_town_screen() { script_clear_global(kTownScreenGlobal); }
void script_clear_shop_screen_farm() { script_clear_global(kShopScreenFarmGlobal); }

}  // namespace quill::sun_vale
