// The global map in the scripts.
#include "farm/script/map_api.h"

#include <luabind/luabind.hpp>

#include "farm/screens/screen_script_global.h"
#include "farm/screens/travel/global_map_screen.h"
#include "farm/script/script_global_slot.h"
#include "kestrel/script/script_host.h"

namespace sun_vale {

namespace {

void register_map_api(lua_State* state) {
    using luabind::class_;
    luabind::module(state)[class_<GlobalMapScreen>("GlobalMapScreen")
                               .def("towns_count", &GlobalMapScreen::towns_count)
                               .def("town_center_position", &GlobalMapScreen::town_center_position)];
}

// Registered before main, so every state the host opens knows the class.
struct MapApiRegistration {
    MapApiRegistration() {
        quill::sun_vale::add_script_bindings(&register_map_api);
        ScreenScriptGlobal<GlobalMapScreen>::set = &set_global_map_global;
        ScreenScriptGlobal<GlobalMapScreen>::clear = &clear_global_map_global;
    }
};
const MapApiRegistration map_api_registration;

ScriptGlobalSlot<GlobalMapScreen> global_map_global_slot(kGlobalMapGlobal);

}  // namespace

void set_global_map_global(GlobalMapScreen& screen) { global_map_global_slot.set(screen); }

void clear_global_map_global(GlobalMapScreen& screen) { global_map_global_slot.clear(screen); }

}  // namespace sun_vale
