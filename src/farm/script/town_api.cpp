// The town screen in the scripts.
#include "farm/script/town_api.h"

#include <luabind/luabind.hpp>

#include "farm/screens/screen_script_global.h"
#include "farm/screens/travel/town_screen.h"
#include "farm/script/script_global_slot.h"
#include "kestrel/script/script_host.h"

namespace sun_vale {

// Lets Lua query the town screen's large quest holder, its place, its size and whether it is
// showing, and publishes the current town screen as a global.
void register_town_api(lua_State* state) {
    using luabind::class_;
    // The members are bound directly, so a script reads the screen's state at the moment of the
    // call and keeps no copy that could go stale.
    luabind::module(state)[class_<TownScreen>("TownScreen")
                               .def("large_quest_holder", &TownScreen::large_quest_holder)
                               .def("large_quest_full_showed", &TownScreen::large_quest_full_showed)
                               .def("large_quest_on_top_screen", &TownScreen::large_quest_on_top_screen)
                               .def("large_quest_holder_position", &TownScreen::large_quest_holder_position)
                               .def("large_quest_holder_dimensions", &TownScreen::large_quest_holder_dimensions)];
}

namespace {

ScriptGlobalSlot<TownScreen> town_screen_global_slot(quill::sun_vale::kTownScreenGlobal);

}  // namespace

void set_town_screen_global(TownScreen& screen) { town_screen_global_slot.set(screen); }

// Call this before the screen is destroyed: the slot compares addresses only, and the global would
// otherwise still refer to the dead screen.
void clear_town_screen_global(TownScreen& screen) { town_screen_global_slot.clear(screen); }

}  // namespace sun_vale
