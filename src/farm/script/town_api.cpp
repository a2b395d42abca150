// The town in the scripts: the class "Town", so that the game's "current_town" reaches scripts.
// Its quest manager joins it with the towns.
#include <luabind/luabind.hpp>

#include "farm/towns/town.h"
#include "kestrel/script/script_host.h"

namespace sun_vale {

namespace {

void register_town_api(lua_State* state) { luabind::module(state)[luabind::class_<Town>("Town")]; }

// Registered before main, so every state the host opens knows the class.
struct TownApiRegistration {
    TownApiRegistration() { quill::sun_vale::add_script_bindings(&register_town_api); }
};
const TownApiRegistration town_api_registration;

}  // namespace

}  // namespace sun_vale
