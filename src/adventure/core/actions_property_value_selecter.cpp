// The chooser of action kinds and the game modes' names callback.
#include "adventure/core/actions_property_value_selecter.h"

#include <iterator>

#include "quill/wired_slot.h"

namespace quill::wander_trail {

namespace {

// Serves the names of the action kinds by index for the designer's chooser: the built-in ones
// first, then those a game mode's callback adds. The chooser fills its own list the first time it
// is asked for a count or an item and keeps it, so the callback has to be set before that. One
// chooser is shared by the whole process, and the action reader attaches it to the "actions" key
// of each list it reads while selecters are available. The position in this array is the index
// shown, from 0 for "set_mark" to 87 for "survey".
constexpr const char* kBuiltInActionNames[] = {"set_mark",
                                               "reset_mark",
                                               "set_global_mark",
                                               "reset_global_mark",
                                               "lua_function",
                                               "show_object",
                                               "hide_object",
                                               "remove_object",
                                               "set_animation_time",
                                               "pause_animation",
                                               "set_hint",
                                               "random_hint",
                                               "set_game_info",
                                               "set_takeable",
                                               "reset_takeable",
                                               "remove_from_inventory",
                                               "take_from_inventory",
                                               "add_global_inventory_item",
                                               "zoom_object",
                                               "show_dialog",
                                               "show_inventory_item_dialog",
                                               "show_game_info_dialog",
                                               "add_diary_record",
                                               "current_dialog_next_page",
                                               "take_object",
                                               "hint_object",
                                               "charge_hint",
                                               "items_by_type_task",
                                               "task_list_size",
                                               "push_item_in_task",
                                               "inventory_item_task",
                                               "inventory_item_takeable",
                                               "inventory_item_set_state",
                                               "show_interface",
                                               "hide_interface",
                                               "add_particles",
                                               "remove_particles",
                                               "hide_all_zoomed",
                                               "fast_remove_hints",
                                               "ultra_violet_on",
                                               "ultra_violet_off",
                                               "lantern_on",
                                               "lantern_off",
                                               "drop_object",
                                               "break_drop",
                                               "rotate_object",
                                               "show_inventory",
                                               "enable_container",
                                               "open_container",
                                               "close_container",
                                               "enable_input",
                                               "clear_task_list",
                                               "enable_blink",
                                               "enter_skipable_block",
                                               "leave_skipable_block",
                                               "close_skipable_block",
                                               "skip_block",
                                               "enable_group",
                                               "item_by_name_change_group",
                                               "enable_items_by_contour",
                                               "execute",
                                               "start_script",
                                               "stop_script",
                                               "attach_script",
                                               "start_trigger",
                                               "stop_trigger",
                                               "set_object_state",
                                               "enable_circles",
                                               "open_circles",
                                               "close_circles",
                                               "play_sound",
                                               "set_sound_group_volume",
                                               "enable_sound_group",
                                               "set_objects_min_deep_level",
                                               "reset_objects_min_deep_level",
                                               "enter_music_mode",
                                               "start_mini_game",
                                               "set_object_cursor",
                                               "show_sub_scene",
                                               "change_scene",
                                               "reset_item_in_hand",
                                               "remove_from_visited",
                                               "scenario_complete",
                                               "switch_interface_mode",
                                               "set_task_context",
                                               "activate_task",
                                               "set_task_complete",
                                               "survey"};
// Two neighbouring literals without a comma between them join into one string; the entry count
// would then drop to 87 and the build stop here. Adding or removing a name means changing this
// number as well.
static_assert(std::size(kBuiltInActionNames) == 88);

// Created on first use, so the setter and the slot below can reach it whatever the order of static
// initialization. The reference lets the setter replace the callback in place; until then it is
// empty.
ExtraActionNames& extra_action_names() {
    static ExtraActionNames callback;
    return callback;
}

// Reports on the names callback alone. The reader of a mode's own kinds is a separate hook: this
// one makes the kinds available to choose, the other reads their parameters, so a mode with its
// own kinds needs both.
const WiredSlot extra_names_slot("set_extra_action_names", "wire_farm",
                                 [] { return static_cast<bool>(extra_action_names()); });

}  // namespace

// Fills the cache on demand although the method is const. An empty list means "not filled yet"; as
// the built-in names are never empty, later calls go straight to the size.
int ActionsPropertyValueSelecter::count() const {
    if (names_.empty()) {
        names_.reserve(std::size(kBuiltInActionNames));
        names_.assign(std::begin(kBuiltInActionNames), std::end(kBuiltInActionNames));
        // The callback gets the list itself, with the built-in names already in it. If it appends
        // three, the count is 91 and its first name has index 88. With no callback set the list
        // stays at 88.
        if (const ExtraActionNames& extra = extra_action_names()) extra(names_);
    }
    return static_cast<int>(names_.size());
}

// Gives null outside the range instead of failing: without extra names, item(87) is "survey" and
// item(88) is null. The text belongs to the cached list, so the pointer is good only while the
// chooser lives and its list is unchanged.
const char* ActionsPropertyValueSelecter::item(int index) const {
    // The call to count() is more than a bounds check: it fills the list, so asking for an item
    // first works on a new chooser. The negative test comes first and returns without filling.
    if (index < 0 || index >= count()) return nullptr;
    return names_[static_cast<std::size_t>(index)].c_str();
}

// Replaces the earlier callback; an empty function removes it. A chooser that has already filled
// its list doesn't ask again, so names set after that do not show up in it.
void set_extra_action_names(ExtraActionNames names) { extra_action_names() = std::move(names); }

const std::shared_ptr<ActionsPropertyValueSelecter>& actions_selecter() {
    // Made once, on the first call, and handed out by reference. A holder that copies the pointer
    // shares the same chooser and its filled list, and keeps it alive for as long as the copy
    // exists.
    static const std::shared_ptr<ActionsPropertyValueSelecter> chooser =
        std::make_shared<ActionsPropertyValueSelecter>();
    return chooser;
}

}  // namespace quill::wander_trail
