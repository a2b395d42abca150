// Publishing game objects as script globals: for binding files only (it brings in the binding
// library). The objects' classes must be registered in the state.
#pragma once

#include <luabind/luabind.hpp>

#include <exception>
#include <string>

#include "kestrel/script/script_host.h"
#include "kestrel/script/script_output.h"

namespace quill::sun_vale {

// Sets the global to the object, by reference (scripts see the game's own object); nothing when
// the state is closed. An object whose class the state does not know is reported on "lua_error"
// and leaves the global as it was.
template <class T>
void script_set_global(const char* name, T& object) {
    lua_State* state = script_lua_state();
    if (!state) return;
    try {
        luabind::globals(state)[name] = &object;
    } catch (const std::exception& e) {
        log_script_error(std::string("Cannot set script global ") + name + ": " + e.what() + "\n");
    }
}

template <class Game>
void script_set_game(Game& game) {
    script_set_global(kGameGlobal, game);
}
template <class Screen>
void script_set_bouquets_screen(Screen& screen) {
    script_set_global(kBouquetsScreenGlobal, screen);
}
template <class Screen>
void script_set_town_screen(Screen& screen) {
    script_set_global(kTownScreenGlobal, screen);
}
template <class Screen>
void script_set_shop_screen_farm(Screen& screen) {
    script_set_global(kShopScreenFarmGlobal, screen);
}

}  // namespace quill::sun_vale
