// The name tables of the designer's action and condition choosers.
#include "farm/towns/actions_property_value_selecters.h"

#include <iterator>

#include "game_base/quests/properties_quests_actions_dispatcher.h"

namespace sun_vale {

namespace {

// The game's script actions, as the game's action reader knows them; some names stand twice.
constexpr const char* kScriptActionNames[] = {"set_mark",
                                              "reset_mark",
                                              "enable_bug_item",
                                              "reset_bug_item",
                                              "add_exp",
                                              "add_exp_helper",
                                              "add_items",
                                              "remove_items",
                                              "set_money",
                                              "set_pests_key",
                                              "set_waves_name_key",
                                              "set_quest_group_id",
                                              "enable_farm",
                                              "enable_town",
                                              "disable_farm",
                                              "disable_town",
                                              "store_state",
                                              "restore_state",
                                              "set_mark",
                                              "add_weapon",
                                              "reset_mark",
                                              "enable_helper",
                                              "disable_helper",
                                              "clear_bouquets",
                                              "remove_all_vegetations",
                                              "remove_vegetation",
                                              "add_vegetation",
                                              "enable_buy_vegetation",
                                              "disable_buy_vegetation",
                                              "reset_delay",
                                              "enable_buy_water",
                                              "enable_manual_work",
                                              "set_helper_grab",
                                              "auto_go_to_town",
                                              "set_barrels",
                                              "set_boxes",
                                              "set_ridges",
                                              "set_no_bugs",
                                              "add_shop_items",
                                              "set_enciting_mode",
                                              "set_enciting_mode_radius",
                                              "set_farm_day_loop",
                                              "save_farm",
                                              "load_farm",
                                              "load_money",
                                              "load_add_money",
                                              "save_money",
                                              "set_quest_status_by_path",
                                              "quest_enable_by_path",
                                              "start_dialog_path",
                                              "complete_task_path",
                                              "debug_message",
                                              "set_quest_group_id",
                                              "reset_delay",
                                              "store_state",
                                              "restore_state",
                                              "save_farm",
                                              "save_money",
                                              "load_money",
                                              "load_add_money",
                                              "load_farm",
                                              "brake_day_loop",
                                              "start_day",
                                              "quest_disable_by_path",
                                              "set_geather_magic",
                                              "set_robin_fire",
                                              "set_decoration_level",
                                              "set_boss_bug",
                                              "set_bouquets_count",
                                              "start_tutorial",
                                              "start_tutorial_force",
                                              "start_task_path",
                                              "set_no_producing_flowers_mode",
                                              "set_no_want_water_flowers_mode",
                                              "pause",
                                              "unpause",
                                              "set_no_price_bouquets_mode",
                                              "save_first_dieing_vegetation",
                                              "set_grab_product_mark_mode",
                                              "start_mini_game",
                                              "start_script_func",
                                              "start_script_text",
                                              "play_music_playlist",
                                              "win_game",
                                              "close_app"};

// The action kinds of the game's quests, which the towns run.
constexpr const char* kGameQuestActionNames[] = {
    "reg_quest_on_holder",   "start_dialog",         "start_task",    "do_select",
    "start_root_task",       "complete_root_task",   "complete_task", "start_root_dialog",
    "set_this_quest_status", "set_root_quest_status"};

// The condition kinds of the game's condition evaluator; "quest_status" stands twice.
constexpr const char* kConditionNames[] = {"have_marks",
                                           "have_not_marks",
                                           "have_items",
                                           "have_not_items",
                                           "day_delay",
                                           "bouqets_selled_counts",
                                           "have_empty_ridge",
                                           "have_not_empty_ridge",
                                           "quest_status",
                                           "in_town",
                                           "in_farm",
                                           "have_vegetations",
                                           "have_not_vegetations",
                                           "in_buy_veg_screen",
                                           "ridge_has_vegetation",
                                           "ridge_has_not_vegetation",
                                           "in_level_up_screen",
                                           "in_perks_screen",
                                           "can_complete_task_path",
                                           "cant_complete_task_path",
                                           "quest_status",
                                           "in_screen",
                                           "not_in_screen",
                                           "have_bug",
                                           "have_prize_item",
                                           "have_vetation_want_water",
                                           "have_product_on_vegetation",
                                           "can_level_up",
                                           "can_level_up_robin",
                                           "have_dieing_vegetation",
                                           "water_is_full",
                                           "water_is_not_full",
                                           "have_not_vegetations_all_from_list",
                                           "have_vegetations_all_from_list",
                                           "have_vegetations_count_from_list",
                                           "have_decoration_level",
                                           "killed_vegs_counts",
                                           "have_robin",
                                           "script_function",
                                           "have_dropped_bug_item",
                                           "need_sell_flowers",
                                           "script_fucntion_text",
                                           "is_survey",
                                           "have_global_shop_item"};

// The conditions of tasks, relative to the quest that holds them.
constexpr const char* kTaskConditionNames[] = {"can_complete_task", "can_complete_task_root", "cant_complete_task",
                                               "cant_complete_task_root"};

// Lookup behind the two choosers that show a single table. N is deduced from the array itself, so
// a name added to a table needs no size kept in step. The pointer returned is that of a string
// literal and stays valid for the whole run. The joined choosers do not come through here: they
// check against the size of their own vector.
template <std::size_t N>
const char* name_in_table(const char* const (&table)[N], int index) {
    // The sign is tested before the cast, because a negative int turned into std::size_t becomes a
    // huge number. With the 85 script actions, index 84 gives "close_app", while 85 and -1 give
    // null.
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : nullptr;
}

// Adds at the end and leaves what is already there, so the order of the calls in a fill() is the
// order of the list. Repeats are kept, within a table and between tables.
template <std::size_t N>
void append_names(std::vector<std::string>& names, const char* const (&table)[N]) {
    // Each const char* becomes a std::string of its own here, so the joined list does not point
    // into the tables. A table must hold no null entry, since a std::string cannot be built from
    // one.
    names.insert(names.end(), std::begin(table), std::end(table));
}

// Made on the first call; the static owns it until the program ends.
template <class Selecter>
const std::shared_ptr<Selecter>& shared_selecter() {
    // Each Selecter type gets its own instance of this function and so its own static. The
    // language runs the initialisation once, even if several threads make the first call together.
    static const std::shared_ptr<Selecter> selecter = std::make_shared<Selecter>();
    // A caller that copies the pointer still shares the one object, so a joined list filled
    // through one copy is there for the others.
    return selecter;
}

}  // namespace

// Taken from the same array that item() reads, so the count and the bound cannot drift apart.
// Repeats count too: "set_mark" stands at 0 and again at 18.
int ActionsPropertyValueSelecter::count() const { return static_cast<int>(std::size(kScriptActionNames)); }
// An index is just a place in the table. Putting a name in the middle shifts those after it, here
// and in the joined lists that begin with this table.
const char* ActionsPropertyValueSelecter::item(int index) const { return name_in_table(kScriptActionNames, index); }

// 44 names, so the valid indexes are 0 to 43; "quest_status" is found at both 8 and 20.
int ConditionsPropertyValueSelecter::count() const { return static_cast<int>(std::size(kConditionNames)); }
// Index 43, "have_global_shop_item", is the last one here. 44 gives null, while the quest
// conditions chooser has "can_complete_task" at that index.
const char* ConditionsPropertyValueSelecter::item(int index) const { return name_in_table(kConditionNames, index); }

// The list is joined on demand and not in a constructor, because fill() is pure virtual here and a
// derived override cannot be reached while the base part is being built. names_ is mutable so that
// this const method can fill it.
int JoinedNamesPropertyValueSelecter::count() const {
    // Emptiness is the sole mark of a list not yet filled. The test matters because fill()
    // appends: a second run would double the list. An override that adds nothing would be called
    // again at each count.
    if (names_.empty()) fill(names_);
    return static_cast<int>(names_.size());
}

// The pointer leads into a string held by names_. It stays valid as long as the chooser lives,
// because the vector is not changed after its first fill; code that alters names_ later would
// break pointers already handed out.
const char* JoinedNamesPropertyValueSelecter::item(int index) const {
    // count() gives the limit and also fills the list, so item() works as the very first call. A
    // negative index is turned away before that and fills nothing.
    if (index < 0 || index >= count()) return nullptr;
    return names_[static_cast<std::size_t>(index)].c_str();
}

// Script actions take 0 to 84 and the built-in quest actions start at 85. The game's quest actions
// close the list, so their indexes move with the length of the built-in table, which is kept in
// another header.
void QuestsActionsPropertyValueSelecter::fill(std::vector<std::string>& names) const {
    append_names(names, kScriptActionNames);
    // This must be a true array with its length visible in the header, as append_names() deduces N
    // from it; a plain pointer would not compile.
    append_names(names, quill::kestrel::properties_quests::kBuiltInQuestActionNames);
    append_names(names, kGameQuestActionNames);
}

// Leaves out the built-in quest actions, so the two town and quest lists agree up to index 84 and
// part after it. Here 85 is "reg_quest_on_holder" and 94, the last, is "set_root_quest_status".
void TownActionsPropertyValueSelecter::fill(std::vector<std::string>& names) const {
    append_names(names, kScriptActionNames);
    append_names(names, kGameQuestActionNames);
}

// Indexes 0 to 43 match those of the plain conditions chooser. The task conditions follow, from
// "can_complete_task" at 44 to "cant_complete_task_root" at 47.
void QuestConditionsPropertyValueSelecter::fill(std::vector<std::string>& names) const {
    append_names(names, kConditionNames);
    append_names(names, kTaskConditionNames);
}

// This chooser has no fields of its own and reads the constant table directly, so its users have
// no list to share or fill.
const std::shared_ptr<ActionsPropertyValueSelecter>& game_actions_selecter() {
    return shared_selecter<ActionsPropertyValueSelecter>();
}
// The first call makes the object with an empty list; the names are joined later, at the first
// count() or the first item() with an index of 0 or more.
const std::shared_ptr<QuestsActionsPropertyValueSelecter>& quests_actions_selecter() {
    return shared_selecter<QuestsActionsPropertyValueSelecter>();
}
// Holds its own copies of the script action names, apart from those of the quest chooser, because
// names_ belongs to each object.
const std::shared_ptr<TownActionsPropertyValueSelecter>& town_actions_selecter() {
    return shared_selecter<TownActionsPropertyValueSelecter>();
}
// Offers the condition kinds without the task conditions, which are relative to a holding quest;
// lists that need them take quest_conditions_selecter().
const std::shared_ptr<ConditionsPropertyValueSelecter>& game_conditions_selecter() {
    return shared_selecter<ConditionsPropertyValueSelecter>();
}
// A separate object from game_conditions_selecter(), with a separate list, though the first 44
// names are the same.
const std::shared_ptr<QuestConditionsPropertyValueSelecter>& quest_conditions_selecter() {
    return shared_selecter<QuestConditionsPropertyValueSelecter>();
}

// Works on the caller's list, not on a chooser of this file. Nothing is cleared or checked for
// repeats, so a second call on the same list adds both names again.
void add_farm_adventure_actions(std::vector<std::string>& names) {
    names.emplace_back("set_mark_to_sv");
    names.emplace_back("exit_to_sv");
}

}  // namespace sun_vale
