// The debugger window's help texts of the script functions: one table, stored when the state opens.
// The keys are a function name and "(" (or a whole call); the texts are the signatures the
// window shows. Functions without a text (print_msg, top_screen, the two winning actions and two
// conditions) have no entry.
#include <iterator>

#include "kestrel/script/debug_hook.h"
#include "kestrel/script/script_registration.h"

namespace quill::sun_vale {

namespace {

// One help row, made of two plain pointers so that the table below can be constexpr. The struct
// owns nothing: both pointers must lead to characters that outlive the table, which string
// literals do because they last for the whole run. Give a row literals only, never the c_str() of
// a temporary string.
struct ScriptHelpEntry {
    // Handed to the hook exactly as spelled here, so the spelling is data: changing one letter
    // stores the text under a different key. Nothing in this file compares a key with the
    // functions registered in the state, so renaming a script function means changing its row by
    // hand. A method's key carries the object and the colon too, as "g_game:stop_all_scripts()"
    // does.
    const char* key;
    // Free text that no code here parses or checks against the real parameters, so it has to be
    // kept in step with the function by hand. The text brings its own opening parenthesis although
    // the key may end in one: joining "set_money_action(" and "(int count, Game& g)" as they stand
    // would give "set_money_action((int count, Game& g)".
    const char* text;
};

// The bound is left to the compiler, so a row can be added or dropped without touching this line,
// but the count checked below has to change with it. Rows are registered from top to bottom; the
// grouping is for readers and the loop takes no notice of it. A key entered twice would compile
// and be passed to the hook twice, the lower row last. Being constexpr, the table is filled in
// before any code runs, so registration doesn't depend on the initialisation order of other files'
// statics.
constexpr ScriptHelpEntry kScriptHelp[] = {
    {"print(", "(s) print to debug_wnd info"},
    {"print_html(", "(s) print to debug_wnd info html_formated"},
    {"script_fucntion(", "(const String& func_name) return boolean "},
    {"reload_scripts()", "() reload make.lua file in all modules in"},
    {"clear_debug_wnd()", "() clear debug window"},
    {"g_game:stop_all_scripts()", "() stoping all scripts"},
    // The script texts and the debugger's message box.
    {"start_script_text_action(", "(const String& text)"},
    {"debug_message_action(", "(const String& text)"},
    // The game actions, with the game last.
    {"set_mark_action(", "(const String& name, Game& g)"},
    {"reset_mark_action(", "(const String& name, Game& g)"},
    {"start_mini_game_action(", "(const String& name, Game& g)"},
    {"add_exp_action(", "(int count, Game& g)"},
    {"add_exp_robin_action(", "(int count, Game& g)"},
    {"add_items_action(", "(const String& name, int count, Game& g)"},
    {"remove_items_action(", "(const String& name, int count, Game& g)"},
    {"set_money_action(", "(int count, Game& g)"},
    {"enable_farm_action(", "(const String& name, Game& g)"},
    {"enable_town_action(", "(const String& name, Game& g)"},
    {"disable_farm_action(", "(const String& name, Game& g)"},
    {"disable_town_action(", "(const String& name, Game& g)"},
    {"add_weapon_action(", "(const String& name, Game& g)"},
    {"enable_helper_action(", "(Game& g)"},
    {"disable_helper_action(", "(Game& g)"},
    {"clear_bouquets_action(", "(Game& g)"},
    {"enable_bug_item_action(", "(const String& item_name, int count, Game& g)"},
    {"reset_bug_item_action(", "(const String& item_name, Game& g)"},
    {"start_script_func_action(", "(const String& name, Game& g)"},
    {"set_pests_key_action(", "(const String& name, Game& g)"},
    {"set_waves_name_key_action(", "(const String& name, Game& g)"},
    {"remove_all_vegetations_action(", "(Game& g)"},
    {"remove_vegetation_action(", "(const String& name, Game& g)"},
    {"add_vegetation_action(", "(const String& name, Game& g)"},
    {"enable_buy_vegetation_action(", "(const String& name, Game& g)"},
    {"disable_buy_vegetation_action(", "(const String& name, Game& g)"},
    {"enable_buy_water_action(", "(bool enable, Game& g)"},
    {"set_grab_product_mark_mode_action(", "(bool enable, Game& g)"},
    {"enable_manual_work_action(", "(bool enable, Game& g)"},
    {"set_no_bugs_action(", "(int count, Game& g)"},
    {"set_helper_grab_action(", "(bool val, const String&, Game& g)"},
    {"add_shop_item_action(", "(const String& name, int count, Game& g)"},
    {"set_enciting_mode_action(", "(bool mode, Game& g)"},
    {"set_enciting_mode_radius_action(", "(bool enabled, float radius, Game& g)"},
    {"set_farm_day_loop_action(", "(bool enable, Game& g)"},
    {"set_barrels_action(", "(int count, Game& g)"},
    {"set_boxes_action(", "(int count, Game& g)"},
    {"set_ridges_action(", "(int installed, int not_installed, Game& g)"},
    {"set_need_to_go_town_action(", "(bool, Game& g)"},
    {"set_quest_status_by_path_action(",
     "(const String& location, const String& quest_path, const String& quest_status, Game& g)"},
    {"quest_enable_by_path_action(", "(const String& location, const String& quest_path, Game& g)"},
    {"quest_disable_by_path_action(", "(const String& location, const String& quest_path, Game& g)"},
    {"start_dialog_path_action(", "(const String& name, const String& location, const String& quest_path, Game& g)"},
    {"complete_task_path_action(", "(const String& location, const String& path, Game& g)"},
    {"set_quest_group_id_action(", "(const String& location, const String& id, Game& g)"},
    {"reset_delay_action(", "(const String& id, Game& g)"},
    {"start_day_action(", "(bool, Game& g)"},
    {"store_state_action(", "(const String& id, Game& g)"},
    {"restore_state_action(", "(const String& id, Game& g)"},
    {"save_farm_action(", "(const String& id, Game& g)"},
    {"save_money_action(", "(const String& id, Game& g)"},
    {"load_money_action(", "(const String& id, Game& g)"},
    {"load_add_money_action(", "(const String& id, Game& g)"},
    {"load_farm_action(", "(const String& id, Game& g)"},
    {"set_geather_magic_action(", "(bool value, Game& g)"},
    {"set_robin_fire_action(", "(bool value, Game& g)"},
    {"set_decoration_level_action(", "(const String& name, const String& location, int level, Game& g)"},
    {"set_boss_bug_action(", "(const String& name, Game& g)"},
    {"set_bouquets_count_action(", "(const String& location, int count, Game& g)"},
    {"start_tutorial_action(", "(const String& tut_name, Game& g)"},
    {"start_tutorial_force_action(", "(const String& tut_name, Game& g)"},
    {"start_task_path_action(", "(const String& name, const String& path, const String& location, Game& g)"},
    {"set_no_producing_flowers_mode_action(", "(bool b, const String& location, Game& g)"},
    {"set_no_want_water_flowers_mode_action(", "(bool b, const String& location, Game& g)"},
    {"set_no_price_bouquets_mode_action(", "(bool b, const String& location, Game& g)"},
    {"pause_action(", "(Game& g)"},
    {"unpause_action(", "(Game& g)"},
    {"save_first_dieing_vegetation_action(", "(Game& g)"},
    {"activate_all_task_action(", "const String& location, Game& g)"},
    {"clear_quests_texts_action(", "const String& location, Game& g)"},
    // The conditions, with the game last.
    {"have_marks(", "(const String& marks, Game& game) return boolean "},
    {"in_screen(", "(const String& location, const String& screen_name, const Game& game) return boolean "},
    {"have_vegetations_count_from_list(", "(const String& names, int count, Game& game) return boolean "},
    {"have_not_vegetations_all_from_list(", "(const String& names, int count, Game& game) return boolean "},
    {"have_vegetations(", "(const String& name, int count, Game& game) return boolean "},
    {"have_decoration_level(", "(const String& name, int level, Game& game) return boolean "},
    {"have_items(", "(const String& name, int count, const String& location, Game& game) return boolean "},
    {"day_delay(", "(const String& id, int delay, Game& game) return boolean "},
    {"bouqets_selled_counts(", "(const String& id, int count, Game& game) return boolean "},
    {"killed_vegs_counts(", "(const String& id, int count, Game& game) return boolean "},
    {"have_empty_ridge(", "(Game& game) return boolean "},
    {"quest_status(", "(const String& status, const String& location, const String& path, Game& game) return boolean "},
    {"have_bug(", "(const String& location, Game& game) return boolean "},
    {"have_prize_item(", "(const String& location, Game& game) return boolean "},
    {"have_product_on_vegetation(", "(const String& location, Game& game) return boolean "},
    {"water_is_full(", "(const String& location, Game& game) return boolean "},
    {"have_vetation_want_water(", "(const String& location, Game& game) return boolean "},
    {"have_dieing_vegetation(", "(const String& location, Game& game) return boolean "},
    {"have_robin(", "(Game& game) return boolean "},
    {"ridge_has_vegetation(", "(const String& location, int num_ridge, Game& game) return boolean "},
    {"can_complete_task_path(", "(const String& location, const String& path, Game& game) return boolean "},
    {"can_level_up(", "(Game& game) return boolean "},
    {"can_level_up_robin(", "(Game& game) return boolean "},
};

// Checked while compiling, at no cost at run time: adding or removing a row without changing
// kScriptHelpEntries stops the build here. Only the number of rows is compared. Replacing one row
// with another, or misspelling a key, leaves the count as it was and passes.
static_assert(std::size(kScriptHelp) == detail::kScriptHelpEntries, "the help table and its count agree");

}  // namespace

namespace detail {

// Called by script_init on every opening, once the hook has been given the new state and before
// the bindings and the boot script run, so the texts are already stored when the first script
// starts. It takes no state because it touches only the hook, and a key is stored whether or not
// its function gets registered later. After a close and a new opening the same rows are passed
// again. reload_scripts doesn't come through here, as it only reruns the boot script.
void register_host_help() {
    // Bound as a reference, so the calls below reach the object debug_hook() gives out and not a
    // copy that would be lost on return.
    lua_debug_wnd::DebugLuaWndCallback& hook = lua_debug_wnd::debug_hook();
    // The first pass calls set_help("print(", "(s) print to debug_wnd info"). Both arguments point
    // at literals, so they stay valid after this function returns, even for a receiver that keeps
    // the pointers.
    for (const ScriptHelpEntry& entry : kScriptHelp) hook.set_help(entry.key, entry.text);
}

}  // namespace detail

}  // namespace quill::sun_vale
