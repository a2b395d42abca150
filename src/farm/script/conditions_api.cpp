// The condition kinds and the clearing of quest texts in the scripts: each function takes the
// kind's parameters by position and the game last.
#include "farm/script/conditions_api.h"

#include <luabind/luabind.hpp>

#include <string>

#include "farm/rules/actions/quest_texts.h"
#include "farm/rules/conditions/condition_kinds.h"
#include "farm/rules/game.h"
#include "kestrel/script/script_host.h"

namespace sun_vale {

namespace {

// The scripts name the location first.
bool script_can_complete_task_path(const std::string& location, const std::string& path, Game& game) {
    // The rule takes the path first, the script the location. Both are strings, so the compiler
    // would accept them in the wrong order and the condition would silently test the wrong pair.
    return conditions::can_complete_task_path(path, location, game);
}

}  // namespace

// Must run on each newly opened state, because the functions are stored in that Lua state and
// vanish with it.
void register_conditions_api(lua_State* state) {
    using luabind::def;
    namespace c = conditions;
    // The quoted names are what scripts call, so their spelling has to stay as it is,
    // "bouqets_selled_counts" and "have_vetation_want_water" included. Apart from
    // can_complete_task_path, the C++ functions are bound directly, so their parameter lists are
    // the script signatures: a changed order or type shows up only when a script makes the call.
    // An overloaded function would need a cast here to pick one version.
    luabind::module(
        state)[def("have_marks", &c::have_marks), def("in_screen", &c::in_screen),
               def("have_vegetations_count_from_list", &c::have_vegetations_count_from_list),
               def("have_not_vegetations_all_from_list", &c::have_not_vegetations_all_from_list),
               def("have_vegetations", &c::have_vegetations), def("have_decoration_level", &c::have_decoration_level),
               def("have_items", &c::have_items), def("day_delay", &c::day_delay),
               def("bouqets_selled_counts", &c::bouqets_selled_counts),
               def("killed_vegs_counts", &c::killed_vegs_counts), def("have_empty_ridge", &c::have_empty_ridge),
               def("quest_status", &c::quest_status), def("have_bug", &c::have_bug),
               def("have_prize_item", &c::have_prize_item),
               def("have_product_on_vegetation", &c::have_product_on_vegetation),
               def("water_is_full", &c::water_is_full), def("have_vetation_want_water", &c::have_vetation_want_water),
               def("have_dieing_vegetation", &c::have_dieing_vegetation), def("have_robin", &c::have_robin),
               def("ridge_has_vegetation", &c::ridge_has_vegetation),
               def("can_complete_task_path", &script_can_complete_task_path), def("can_level_up", &c::can_level_up),
               def("have_dropped_bug_item", &c::have_dropped_bug_item),
               def("can_level_up_robin", &c::can_level_up_robin), def("need_sell_flowers", &c::need_sell_flowers),
               def("clear_quests_texts_action", &clear_quests_texts_action)];
}

}  // namespace sun_vale
