// The Lua modules of the running level: remembered by name so that they can be dropped from the
// script state and required again, as when the current scene restarts.
#pragma once

#include <string>
#include <vector>

namespace quill::wander_trail {

// The process's list: module names relative to the Lua search path, "/" between the parts, no
// ".lua".
std::vector<std::string>& level_script_modules();

// Only [A-Za-z0-9_/.-], not empty: a name never becomes Lua source and stays inside the search
// path's folders.
bool is_level_script_module_name(const std::string& name);

// Drops the listed modules, rebuilds the list from the folder, then requires every module.
void load_level_scripts(const std::string& folder, const std::string& main_script);
// Drops the listed modules and requires them again, in list order.
void reload_level_scripts();
// Clears package.loaded of every listed module.
void unload_level_scripts();
// Requires every listed module; a failing one is logged to "lua_error" and stays absent.
void require_level_scripts();
// The main script first (without ".lua", prefixed by the folder and "/" unless the folder is
// empty), then every other "*.lua" file of the folder by name; sub-folders are not entered. The
// folder is listed under `listing_root` (the current folder when empty). Names that are no
// module names are left out.
void rebuild_level_scripts(const std::string& folder, const std::string& main_script,
                           const std::string& listing_root = std::string());

}  // namespace quill::wander_trail
