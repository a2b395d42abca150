// The global map in the scripts.
#include "farm/script/map_api.h"

#include <luabind/luabind.hpp>

#include "farm/screens/travel/global_map_screen.h"
#include "kestrel/script/script_global.h"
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
    MapApiRegistration() { quill::sun_vale::add_script_bindings(&register_map_api); }
};
const MapApiRegistration map_api_registration;

GlobalMapScreen*& global_map_in_script_global() {
    static GlobalMapScreen* screen = nullptr;
    return screen;
}

}  // namespace

void set_global_map_global(GlobalMapScreen& screen) {
    global_map_in_script_global() = &screen;
    quill::sun_vale::script_set_global(kGlobalMapGlobal, screen);
}

void clear_global_map_global(GlobalMapScreen& screen) {
    if (global_map_in_script_global() != &screen) return;
    global_map_in_script_global() = nullptr;
    quill::sun_vale::script_clear_global(kGlobalMapGlobal);
}

}  // namespace sun_vale
