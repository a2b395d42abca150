// The running game in the scripts.
#include "farm/script/game_api.h"

#include <luabind/luabind.hpp>

#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/farm.h"
#include "farm/rules/game.h"
#include "farm/rules/game_scripts.h"
#include "farm/script/script_global_slot.h"
#include "farm/towns/quests_info.h"
#include "farm/towns/town.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/script/script_host.h"

namespace sun_vale {

namespace {

// Gives Lua the running game as the object from which scripts reach the current farm, town,
// tutorials, marks and counts. Small adapters fit some C++ calls to the script's form, while the
// rest are bound directly. The classes are registered per script state, whereas the global is
// published separately through one slot shared by all games. For a script to use the global's
// methods, registration has to have run on that state.
std::int32_t game_day(const Game& game) { return game.day(); }
std::int32_t game_money(const Game& game) { return game.money(); }
// The current location's farm and town as they stand: a script never makes one.
Farm* game_current_farm(const Game& game) { return game.find_farm(game.current_location()).get(); }
// The lookup gives null when the town does not exist yet, which scripts see as nil and have to
// test for. The returned pointer does not keep the town alive.
Town* game_current_town(const Game& game) { return game.find_town(game.current_location()).get(); }
SVTutorialManager* game_tutorial_manager(Game& game) { return &game.tutorial_manager(); }
// Fixes the script form to a name and a point, and passes no result back to the script.
void game_start_tutorial(Game& game, const std::string& name, const SVTutorialManager::Point& point) {
    game.start_tutorial(name, point);
}

}  // namespace

void register_game_api(lua_State* state) {
    using luabind::class_;
    // SVTutorialManager is known to scripts as "SVDialogManager", so a search for the C++ name in
    // scripts finds nothing. Methods that return objects need the class of the result registered
    // too, or the call fails at run time.
    luabind::module(state)[class_<QuestsInfo>("QuestsInfo").def("has_new_quest", &QuestsInfo::has_new_quest),
                           class_<SVTutorialManager>("SVDialogManager")
                               .def("have_tutorials", &SVTutorialManager::have_tutorials)
                               .def("set_tutorial_position", &SVTutorialManager::set_tutorial_position),
                           class_<quill::kestrel::properties_quests::PropertiesQuestManager>("PropertiesQuestManager")
                               .def("update", &quill::kestrel::properties_quests::PropertiesQuestManager::update),
                           class_<Town>("Town").def("sv_quests_manager", &Town::quest_manager_ptr),
                           class_<Game>("Game")
                               .def("day", &game_day)
                               .def("money", &game_money)
                               .def("quests_info", &Game::quests_info)
                               .def("have_farm", &Game::have_farm)
                               .def("have_town", &Game::have_town)
                               .def("set_mark", &Game::set_mark)
                               .def("reset_mark", &Game::reset_mark)
                               .def("has_mark", &Game::has_mark)
                               .def("set_tutorial_key", &Game::set_tutorial_key)
                               .def("reset_tutorial_key", &Game::reset_tutorial_key)
                               .def("have_tutorial_key", &Game::have_tutorial_key)
                               .def("compleate_tutorial", &Game::compleate_tutorial)
                               .def("start_tutorial", &game_start_tutorial)
                               .def("start_tutorial_force_action", &Game::start_tutorial_force)
                               .def("tutorial_manager", &game_tutorial_manager)
                               .def("stop_all_scripts", &Game::stop_all_scripts)
                               .def("have_robin_fire", &Game::have_robin_fire)
                               .def("have_geather_magic", &Game::have_geather_magic)
                               .def("items_count", &Game::items_count)
                               .def("water_count", &Game::water_count)
                               .def("full_storage", &Game::full_storage)
                               .def("low_storage", &Game::low_storage)
                               .def("current_farm", &game_current_farm)
                               .def("current_town", &game_current_town)];
}

namespace {

// The slot's constexpr constructor makes it ready before dynamic initialisation, so no start-up
// order has to be kept.
ScriptGlobalSlot<Game> game_global_slot(quill::sun_vale::kGameGlobal);

}  // namespace

// Publishing a second game replaces the first in both the slot and the global; the slot never
// holds two.
void set_game_global(Game& game) { game_global_slot.set(game); }

// If game A is published and a game B is made but never published, clearing B returns early and
// scripts keep A. Clearing A empties the slot, so a repeated clear of A does nothing.
void clear_game_global(Game& game) { game_global_slot.clear(game); }

}  // namespace sun_vale
