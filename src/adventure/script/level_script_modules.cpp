// Level script modules through the Lua API, names pushed as values.
#include "adventure/script/level_script_modules.h"

#include <luabind/lua_include.hpp>

#include "kestrel/script/script_host.h"
#include "kestrel/script/script_output.h"
#include "platform/os/folder_scan.h"

namespace quill::wander_trail {

namespace {

// The name with its last ".lua" and everything after it removed.
std::string strip_lua_extension(const std::string& name) {
    const std::size_t dot = name.rfind(".lua");
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void append_module(std::vector<std::string>& list, const std::string& name) {
    if (is_level_script_module_name(name)) list.push_back(name);
    else sun_vale::log_script_error("level script " + name + ": not a module name, left out");
}

}  // namespace

std::vector<std::string>& level_script_modules() {
    // Allocated once and not deleted, so the list remains usable while other statics are destroyed
    // at exit.
    static auto* modules = new std::vector<std::string>();
    return *modules;
}

bool is_level_script_module_name(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        // Explicit ranges keep the test independent of the locale, and bytes outside ASCII fail
        // it.
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '/' || c == '.' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

void unload_level_scripts() {
    lua_State* state = sun_vale::script_lua_state();
    const std::vector<std::string>& modules = level_script_modules();
    if (!state || modules.empty()) return;
    // The saved height lets the single settop below clean up whichever branch was taken.
    const int top = lua_gettop(state);
    lua_getglobal(state, "package");
    if (lua_istable(state, -1)) {
        lua_getfield(state, -1, "loaded");
        if (lua_istable(state, -1)) {
            for (const std::string& name : modules) {
                lua_pushlstring(state, name.data(), name.size());
                lua_pushnil(state);
                // Pops the key and the nil, leaving "loaded" on top for the next name. Storing nil
                // removes the entry, so the next require runs the file again; globals the module
                // set are not touched.
                lua_rawset(state, -3);
            }
        }
    }
    lua_settop(state, top);
}

void require_level_scripts() {
    lua_State* state = sun_vale::script_lua_state();
    if (!state) return;
    for (const std::string& name : level_script_modules()) {
        const int top = lua_gettop(state);
        lua_getglobal(state, "require");
        if (lua_isfunction(state, -1)) {
            lua_pushlstring(state, name.data(), name.size());
            // A protected call, so one failing module is logged and the loop goes on to the next.
            if (lua_pcall(state, 1, 0, 0) != 0) {
                // Null when the error value is neither a string nor a number, such as a table. The
                // text belongs to Lua, so it is used before settop drops it.
                const char* text = lua_tostring(state, -1);
                sun_vale::log_script_error("level script " + name + ": " + (text ? text : "error"));
            }
        }
        lua_settop(state, top);
    }
}

void rebuild_level_scripts(const std::string& folder, const std::string& main_script, const std::string& listing_root) {
    std::vector<std::string>& list = level_script_modules();
    list.clear();
    const std::string main = strip_lua_extension(main_script);
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    // Added before the scan, so the main script stays listed even if the folder can't be read.
    // Folder "levels/one" with "main.lua" gives "levels/one/main".
    append_module(list, prefix + main);
    std::vector<platform::os::FolderEntry> entries;
    const std::string root = listing_root.empty() ? std::string() : listing_root + "/";
    if (!platform::os::scan_folder(root + folder + "/*.lua", entries)) return;
    for (const platform::os::FolderEntry& entry : entries) {
        if (entry.info.directory) continue;
        const std::string name = strip_lua_extension(entry.name);
        // Both names are compared without folder or extension, which keeps the main script from
        // being listed twice.
        if (name != main) append_module(list, prefix + name);
    }
}

void load_level_scripts(const std::string& folder, const std::string& main_script) {
    // Has to come first: rebuilding clears the list, and the old names would be lost while their
    // modules stayed loaded.
    unload_level_scripts();
    rebuild_level_scripts(folder, main_script);
    require_level_scripts();
}

void reload_level_scripts() {
    // Everything is dropped before anything is required, so listed modules that require one
    // another don't pick up a stale copy.
    unload_level_scripts();
    require_level_scripts();
}

}  // namespace quill::wander_trail
