// The global map in the scripts.
#include "farm/script/map_api.h"

#include <luabind/luabind.hpp>

#include "farm/screens/screen_script_global.h"
#include "farm/screens/travel/global_map_screen.h"
#include "farm/script/script_global_slot.h"
#include "kestrel/script/script_host.h"

namespace sun_vale {

// Lets Lua read the number of towns and their centres from the global map, and publishes the open
// map through a slot that ignores a clear from any screen but the one last set.
void register_map_api(lua_State* state) {
    using luabind::class_;
    luabind::module(state)[class_<GlobalMapScreen>("GlobalMapScreen")
                               .def("towns_count", &GlobalMapScreen::towns_count)
                               .def("town_center_position", &GlobalMapScreen::town_center_position)];
}

namespace {

ScriptGlobalSlot<GlobalMapScreen> global_map_global_slot(kGlobalMapGlobal);

}  // namespace

// The global refers to the live screen without owning it, so each set needs a clear before that
// screen is destroyed.
void set_global_map_global(GlobalMapScreen& screen) { global_map_global_slot.set(screen); }

void clear_global_map_global(GlobalMapScreen& screen) { global_map_global_slot.clear(screen); }

}  // namespace sun_vale
