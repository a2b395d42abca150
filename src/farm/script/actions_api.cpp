// The action handlers as script functions named "<action>_action", the game last: a script and
// a document reach the same behaviour.
#include "farm/script/actions_api.h"

#include <luabind/luabind.hpp>

#include "farm/rules/actions/farm_actions.h"
#include "farm/rules/actions/game_actions.h"
#include "farm/rules/actions/item_actions.h"
#include "farm/rules/actions/quest_actions.h"
#include "farm/rules/actions/win_actions.h"
#include "farm/rules/game.h"
#include "kestrel/script/script_host.h"

namespace sun_vale {

// Binds free C++ action functions to names that Lua scripts can call, all in a single luabind
// registration on the given state. Nothing runs here except the binding: luabind keeps each
// function's address, and a handler executes when a script calls its name, with arguments
// converted from Lua values to the C++ parameter types. No object is bound along with a function,
// so a handler gets the game it acts on as an argument from the script. luabind must already be
// opened on the state before this call, and the functions are then available to any script that
// runs on that state.
void register_action_functions(lua_State* state) {
    using luabind::def;
    // With no module name given, the functions land in Lua's global table, where a later global of
    // the same name would replace one. The bracket holds one expression: luabind overloads the
    // comma to chain the entries, so a new entry needs a comma after it unless it is the last. The
    // string is the name scripts see and the compiler does not compare it with the function beside
    // it; a misspelt one shows up only when a script calls a global that is nil. Spellings such as
    // "set_geather_magic_action" are therefore part of the interface, and changing one breaks the
    // scripts that use it.
    luabind::module(state)[
        // The game, the helper, tutorials and scripts.
        def("set_mark_action", &set_mark_action), def("reset_mark_action", &reset_mark_action),
        def("start_mini_game_action", &start_mini_game_action), def("add_exp_action", &add_exp_action),
        def("add_exp_robin_action", &add_exp_robin_action), def("enable_farm_action", &enable_farm_action),
        def("enable_town_action", &enable_town_action), def("disable_farm_action", &disable_farm_action),
        def("disable_town_action", &disable_town_action), def("add_weapon_action", &add_weapon_action),
        def("enable_helper_action", &enable_helper_action), def("disable_helper_action", &disable_helper_action),
        def("enable_bug_item_action", &enable_bug_item_action), def("reset_bug_item_action", &reset_bug_item_action),
        def("start_script_func_action", &start_script_func_action),
        def("start_script_text_action", &start_script_text_action), def("start_day_action", &start_day_action),
        def("set_geather_magic_action", &set_geather_magic_action),
        def("set_robin_fire_action", &set_robin_fire_action), def("start_tutorial_action", &start_tutorial_action),
        def("start_tutorial_force_action", &start_tutorial_force_action), def("pause_action", &pause_action),
        def("unpause_action", &unpause_action), def("debug_message_action", &debug_message_action),
        // The farm.
        def("enable_buy_water_action", &enable_buy_water_action),
        def("set_grab_product_mark_mode_action", &set_grab_product_mark_mode_action),
        def("enable_manual_work_action", &enable_manual_work_action),
        def("set_farm_day_loop_action", &set_farm_day_loop_action),
        def("set_need_to_go_town_action", &set_need_to_go_town_action),
        def("set_enciting_mode_action", &set_enciting_mode_action),
        def("set_enciting_mode_radius_action", &set_enciting_mode_radius_action),
        def("set_no_producing_flowers_mode_action", &set_no_producing_flowers_mode_action),
        def("set_no_want_water_flowers_mode_action", &set_no_want_water_flowers_mode_action),
        def("set_no_price_bouquets_mode_action", &set_no_price_bouquets_mode_action),
        def("set_bouquets_count_action", &set_bouquets_count_action),
        def("set_pests_key_action", &set_pests_key_action),
        def("set_waves_name_key_action", &set_waves_name_key_action), def("set_no_bugs_action", &set_no_bugs_action),
        def("set_boss_bug_action", &set_boss_bug_action),
        def("set_decoration_level_action", &set_decoration_level_action), def("set_boxes_action", &set_boxes_action),
        def("set_ridges_action", &set_ridges_action), def("clear_bouquets_action", &clear_bouquets_action),
        def("remove_all_vegetations_action", &remove_all_vegetations_action),
        def("remove_vegetation_action", &remove_vegetation_action),
        def("add_vegetation_action", &add_vegetation_action),
        def("enable_buy_vegetation_action", &enable_buy_vegetation_action),
        def("disable_buy_vegetation_action", &disable_buy_vegetation_action),
        def("set_helper_grab_action", &set_helper_grab_action),
        def("save_first_dieing_vegetation_action", &save_first_dieing_vegetation_action),
        // Items and money.
        def("add_items_action", &add_items_action), def("remove_items_action", &remove_items_action),
        def("set_money_action", &set_money_action), def("add_shop_item_action", &add_shop_item_action),
        def("set_barrels_action", &set_barrels_action),
        // Quests, tasks and the town's state.
        def("quest_enable_by_path_action", &quest_enable_by_path_action),
        def("quest_disable_by_path_action", &quest_disable_by_path_action),
        def("set_quest_status_by_path_action", &set_quest_status_by_path_action),
        def("set_quest_group_id_action", &set_quest_group_id_action),
        def("complete_task_path_action", &complete_task_path_action),
        def("start_task_path_action", &start_task_path_action),
        def("activate_all_task_action", &activate_all_task_action),
        def("start_dialog_path_action", &start_dialog_path_action), def("reset_delay_action", &reset_delay_action),
        def("store_state_action", &store_state_action), def("restore_state_action", &restore_state_action),
        def("save_farm_action", &save_farm_action), def("load_farm_action", &load_farm_action),
        def("save_money_action", &save_money_action), def("load_money_action", &load_money_action),
        def("load_add_money_action", &load_add_money_action),
        // Winning.
        def("win_game_action", &win_game_action),
        def("win_game_no_total_money_action", &win_game_no_total_money_action)];
}

}  // namespace sun_vale
