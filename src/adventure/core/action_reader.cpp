// Action lists read into records: the table of known kinds with their parameters and defaults,
// the common keys, and the designer's bookkeeping.
#include "adventure/core/action_reader.h"

#include <cstring>

#include "adventure/core/actions_property_value_selecter.h"
#include "adventure/core/blink_key_migration.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/design_tools.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_view_holder.h"
#include "quill/properties/value_text.h"
#include "quill/wired_slot.h"

namespace quill::wander_trail {

namespace {

using kestrel::KestrelPropertyHolder;
using kestrel_game::logic::Action;

// Turns a list of action names into records: each name leads to its own node, the name's kind is
// looked up in a static table, and the parameters listed there are stored in the record as text.
// Both public readers run one template, which builds the records in turn; kinds absent from the
// table go to the installed extra reader, and the common keys follow for every kind. The extra
// reader is process-wide state and has to be installed before such kinds are read, or their
// records get the common keys alone. The same pass also feeds the designer its choosers, node
// order and paths.
constexpr char kEnumActionsSection[] = "enum_actions";
// The common defaults of skipable blocks: an action entering one takes its "time" from there.
constexpr char kSkipableBlockNode[] = "root/common/skipable_block";

// Decides which typed getter reads a parameter, how its default text is parsed and how the value
// becomes text again. The switch in read_action_param has no default branch, so a form added here
// without a case there would store nothing.
enum class ActionParamForm { text, flag, number, integer, point, size };

// The pointers own nothing: they refer to texts that must last as long as the static table.
// Defaults are held as text whatever the form, and are parsed when the parameter is read.
struct ActionParam {
    const char* key;
    ActionParamForm form;
    const char* default_text;
    const char* choices;  // the designer's fixed choices, or null
    bool several;         // several of the choices may be picked
};

// The hint switch is not stored in the record as such; read_action turns it into the default of
// the hint conditions. A kind with an empty parameter list is still a known one, so the extra
// reader is not called for it.
struct ActionKind {
    const char* name;
    bool hint;  // counts for the hint unless its "marked_for_hint" node says otherwise
    std::vector<ActionParam> params;
};

ActionParam text_param(const char* key, const char* default_text = "") {
    return {key, ActionParamForm::text, default_text, nullptr, false};
}
// The returned text goes into the static table, so it must be lasting storage. read_action_param
// later turns it back into a bool by comparing it with "true".
ActionParam flag_param(const char* key, bool default_value) {
    return {key, ActionParamForm::flag, properties::bool_to_text(default_value), nullptr, false};
}
ActionParam number_param(const char* key, const char* default_text) {
    return {key, ActionParamForm::number, default_text, nullptr, false};
}
ActionParam integer_param(const char* key, const char* default_text) {
    return {key, ActionParamForm::integer, default_text, nullptr, false};
}
ActionParam point_param(const char* key, const char* default_text) {
    return {key, ActionParamForm::point, default_text, nullptr, false};
}
ActionParam size_param(const char* key, const char* default_text) {
    return {key, ActionParamForm::size, default_text, nullptr, false};
}
// The form stays plain text: the choices only feed the designer's chooser and are not checked on
// reading, so a node holding a text outside them still passes it into the record.
ActionParam choice_param(const char* key, const char* default_text, const char* choices, bool several = false) {
    return {key, ActionParamForm::text, default_text, choices, several};
}

// The known kinds in the order they are compared, each with its parameters in reading order.
const std::vector<ActionKind>& action_kinds() {
    // Built on the first call and never changed, which keeps the pointers handed out by
    // find_action_kind valid. The designer's chooser has its own list of names, so a new kind is
    // entered there too if the designer is to offer it.
    static const std::vector<ActionKind> kinds = {
        {"set_mark", true, {text_param("name")}},
        {"reset_mark", true, {text_param("name")}},
        {"set_global_mark", true, {text_param("name")}},
        {"reset_global_mark", true, {text_param("name")}},
        {"lua_function", true, {text_param("name")}},
        {"show_object", true, {text_param("name"), number_param("show_time", "0")}},
        {"hide_object",
         true,
         {text_param("name"), number_param("hide_time", "0"), flag_param("remove_on_hide", false)}},
        {"remove_object", true, {text_param("name")}},
        {"set_animation_time", true, {text_param("name"), number_param("time", "0")}},
        {"pause_animation", true, {text_param("name"), flag_param("pause", true)}},
        {"set_hint",
         false,
         {text_param("name", "root/hints/@default_hint"),
          choice_param("other_dialog_policy", "skip_current",
                       "skip_current_if_same; skip_current; push_back; ignore")}},
        {"random_hint", false, {text_param("text_key_base", "root/hints/random_hint")}},
        {"set_game_info", false, {text_param("text_key", "root/game_info/@default_info")}},
        {"set_takeable", true, {text_param("name")}},
        {"reset_takeable", true, {text_param("name")}},
        {"remove_from_inventory", true, {text_param("name")}},
        {"take_from_inventory", false, {text_param("name")}},
        {"add_global_inventory_item", true, {text_param("name")}},
        {"zoom_object", false, {text_param("object")}},
        {"show_dialog", true, {text_param("name"), flag_param("common", false)}},
        {"show_inventory_item_dialog", true, {text_param("inventory_item"), flag_param("common", true)}},
        {"show_game_info_dialog", false, {text_param("text_key", "root/game_info/@default_info")}},
        {"add_diary_record", true, {text_param("name")}},
        {"current_dialog_next_page", false, {}},
        {"take_object", true, {text_param("name"), flag_param("instantly", false)}},
        {"hint_object", true, {text_param("name"), flag_param("infinite", false)}},
        {"charge_hint", true, {number_param("percent", "1")}},
        {"items_by_type_task", true, {text_param("name")}},
        {"task_list_size", true, {integer_param("size", "4")}},
        {"push_item_in_task", true, {text_param("name")}},
        {"inventory_item_task", true, {text_param("item_names"), choice_param("view_type", "name", "name; image")}},
        {"inventory_item_takeable", true, {text_param("name"), flag_param("takeable", false)}},
        {"inventory_item_set_state", true, {text_param("name"), text_param("state")}},
        {"show_interface", true, {flag_param("instantly", true)}},
        {"hide_interface", true, {flag_param("instantly", true)}},
        {"add_particles",
         true,
         {text_param("obj_name"), text_param("particles_name"), text_param("image_id"), text_param("psi"),
          size_param("offset", "0; 0")}},
        {"remove_particles", true, {text_param("obj_name"), text_param("particles_name")}},
        {"hide_all_zoomed", true, {}},
        {"fast_remove_hints", false, {}},
        {"ultra_violet_on", true, {}},
        {"ultra_violet_off", true, {}},
        {"clear_task_list", true, {}},
        {"enable_blink", true, {text_param("object_name"), flag_param("enable", true)}},
        {"enter_skipable_block", true, {text_param("name"), number_param("time", "120")}},
        {"leave_skipable_block", true, {text_param("name")}},
        {"close_skipable_block", true, {text_param("name")}},
        {"skip_block", true, {text_param("name")}},
        {"enable_group", true, {text_param("name")}},
        {"item_by_name_change_group", true, {text_param("items"), text_param("group_name", "new_group")}},
        {"enable_items_by_contour", true, {text_param("group")}},
        {"show_inventory", true, {number_param("time", "3")}},
        {"enable_container", true, {text_param("name"), flag_param("enable", true)}},
        {"open_container", true, {text_param("name")}},
        {"close_container", true, {text_param("name")}},
        {"enable_input", true, {flag_param("enable", true)}},
        {"execute", true, {text_param("name")}},
        {"start_script", true, {text_param("name")}},
        {"stop_script", true, {text_param("name"), flag_param("remove", false)}},
        {"attach_script", true, {text_param("name")}},
        {"start_trigger", true, {text_param("name")}},
        {"stop_trigger", true, {text_param("name")}},
        {"set_object_state", true, {text_param("object_name"), text_param("state_name")}},
        {"enable_circles", true, {text_param("name"), flag_param("enable", true)}},
        {"open_circles", true, {text_param("name")}},
        {"close_circles", true, {text_param("name")}},
        {"play_sound", false, {text_param("name")}},
        {"enable_sound_group", false, {text_param("name"), flag_param("enable", true)}},
        {"set_objects_min_deep_level", false, {integer_param("deep_level", "0")}},
        {"reset_objects_min_deep_level", false, {}},
        {"enter_music_mode", false, {text_param("mode")}},
        {"set_sound_group_volume", false, {text_param("name"), number_param("volume", "1"), number_param("time", "0")}},
        {"start_mini_game", true, {text_param("type"), text_param("name")}},
        {"drop_object",
         true,
         {text_param("name"), point_param("position", "512; 384"), flag_param("click_enabled", false),
          number_param("time", "1"), number_param("x_ra", "0"), number_param("x_rb", "0"), number_param("y_ra", "0"),
          number_param("y_rb", "0")}},
        {"break_drop", true, {text_param("name")}},
        {"rotate_object",
         true,
         {text_param("name"), number_param("angle", "0"), number_param("time", "1"), flag_param("relative", true),
          point_param("rotation_center", "0; 0")}},
        {"set_object_cursor", true, {text_param("name"), text_param("cursor", "normal")}},
        {"show_sub_scene", true, {text_param("name")}},
        {"change_scene",
         false,
         {text_param("name"), choice_param("effect", "default", "default; fade; zoom; none"),
          flag_param("start_new", false)}},
        {"reset_item_in_hand", true, {}},
        {"remove_from_visited", false, {}},
        {"scenario_complete", true, {}},
        {"survey", true, {}},
        {"switch_interface_mode",
         true,
         {choice_param("mode", "", "inventory; item_by_name; item_by_contour; tasks; inventory_item_task", true)}},
        {"set_task_context", true, {text_param("name")}},
        {"activate_task", true, {text_param("name")}},
        {"set_task_complete", true, {text_param("name")}},
    };
    return kinds;
}

// Compares the whole name exactly and returns the first match, or null for an unknown kind; the
// empty kind is unknown as well.
const ActionKind* find_action_kind(const std::string& kind) {
    for (const ActionKind& known : action_kinds())
        if (kind == known.name) return &known;
    return nullptr;
}

// Held inside a function so that it exists at first use, even from the initializer of another
// static. It is empty until a reader is set.
ExtraActionReader& extra_action_reader() {
    static ExtraActionReader reader;
    return reader;
}

// The check is a function, so it answers for the reader held at the time of the call and turns
// false again once an empty one is set.
const WiredSlot extra_reader_slot("set_extra_action_reader", "wire_farm",
                                  [] { return static_cast<bool>(extra_action_reader()); });

// Stores the parameter, read with its default, in the record's text form.
void read_action_param(KestrelPropertyHolder& node, const ActionParam& param, Action& action) {
    switch (param.form) {
    case ActionParamForm::text: action.set_param(param.key, node.get_string(param.key, param.default_text)); return;
    // The default text is turned back into a bool: only "true" counts as true. For "pause" the
    // table holds "true", so a node without the key gives "true" in the record.
    case ActionParamForm::flag:
        action.set_param(param.key, properties::bool_to_text(
                                        node.get_bool(param.key, std::strcmp(param.default_text, "true") == 0)));
        return;
    // The float goes to the record as a float, which sets its text form there: the default "1" of
    // "percent" is parsed to 1 and ends up as "1.00".
    case ActionParamForm::number:
        action.set_param(param.key, node.get_float(param.key, properties::text_to_float(param.default_text)));
        return;
    case ActionParamForm::integer:
        action.set_param(param.key,
                         std::to_string(node.get_int(param.key, properties::text_to_int(param.default_text))));
        return;
    // The default makes the same trip through a typed point as a stored value, so both reach the
    // record in one spelling.
    case ActionParamForm::point: {
        const auto point = node.get_point(param.key, KestrelPropertyHolder::parse_point(param.default_text));
        action.set_param(param.key, KestrelPropertyHolder::point_text(point.x, point.y));
        return;
    }
    // Uses the pair format of points too, width first; only the getter on the node differs.
    case ActionParamForm::size: {
        const auto size = node.get_dimensions(param.key, KestrelPropertyHolder::parse_dimensions(param.default_text));
        action.set_param(param.key, KestrelPropertyHolder::point_text(size.width, size.height));
        return;
    }
    }
}

// The action node takes what it lacks from the common node; in design mode that node is first
// given its own "time", so the designer sees the key to edit.
void give_skipable_block_base(KestrelPropertyHolder& node) {
    // The result is dropped because the read is made for its side effect: a missing "time" is
    // added to the common node with 120. Outside design mode the common node is not touched here.
    if (is_design_mode())
        KestrelPropertyHolder(kSkipableBlockNode, kestrel::kCommonPropertyManagerId).get_float("time", 120.0f);
    node.set_template(kSkipableBlockNode, kestrel::kCommonPropertyManagerId);
}

// The full name selects the node and the stripped one the kind: "show_object_2" is read from its
// own node but handled as "show_object". Two actions of one kind therefore need different numbers;
// the same name listed twice gives two records read from one node. The index serves only the
// designer's ordering.
Action read_action(const std::string& id, int index, const std::string& list_path, const std::string& manager_id) {
    const std::string path = list_path + "/" + id;
    KestrelPropertyHolder node(path, manager_id);
    // The designer lists the action nodes in the order of the list.
    if (properties::PropertyWndStyleHolder* styles = properties::property_wnd_style_holder())
        styles->set_style(path, properties::ViewInfo(std::string(), 0, false, false, false, false, index, true));

    // The number is stripped from a copy, since the full name is still the node's identity.
    std::string kind = id;
    kestrel_game::utils::strip_name_number(kind);
    Action action(kind);
    // Stays true for a kind missing from the table, and the extra reader is not given it, so such
    // an action counts for the hint unless its own node says otherwise.
    bool hint = true;
    if (const ActionKind* known = find_action_kind(kind)) {
        hint = known->hint;
        // Has to come before the parameters are read, so that a missing "time" is found in the
        // common node: with 90 there the record gets 90.00, not the table's 120.
        if (kind == "enter_skipable_block") give_skipable_block_base(node);
        for (const ActionParam& param : known->params) {
            read_action_param(node, param, action);
            // Choosers are registered only for parameters with fixed choices, and only while there
            // is a selecter registry to take them.
            if (param.choices && properties::property_selecters())
                properties::set_selecter(path, param.key,
                                         properties::make_strings_selecter(param.choices, param.several, false, false));
        }
        // Runs after the parameters are read because it takes the object's name from the finished
        // record. It is limited to design mode, so a plain game run does not start the migration.
        if (kind == "enable_blink" && is_design_mode()) {
            std::string object_name;
            action.get_string_param("object_name", object_name);
            migrate_blink_keys(node, object_name);
        }
    } else if (const ExtraActionReader& extra = extra_action_reader()) {
        extra(kind, node, action);
    }

    action.set_param("action_delay", node.get_float("action_delay", 0.0f));
    action.set_param("execute_once", properties::bool_to_text(node.get_bool("execute_once", false)));
    // The old hint switch gave way to the "marked_for_hint" node; the designer's next save drops it.
    if (is_design_mode() && node.node()) {
        // A node without the old key is left as it is.
        if (properties::Property* retired = node.node()->own_property("mark_for_hint")) retired->set_flag(true);
    }
    action.set_param("scene_name", node.get_string("scene_name", ""));

    // The conditions live in two child nodes of the action, and in both the key is called
    // "conditions"; only the paths tell them apart.
    const std::string conditions_path = path + "/conditions";
    const std::string marked_path = path + "/marked_for_hint";
    action.set_param("conditions", KestrelPropertyHolder(conditions_path, manager_id).get_string("conditions", ""));
    // A kind that doesn't count for the hint gets the condition "false" by default: "play_sound"
    // starts with "false", "set_mark" with an empty text. A text in the node overrides either.
    action.set_param("marked_for_hint_conditions",
                     KestrelPropertyHolder(marked_path, manager_id).get_string("conditions", hint ? "" : "false"));
    // The hook is optional, so it is tested before the call. It runs once both child nodes have
    // been read.
    if (const auto register_lists = design_tools().register_action_lists)
        register_lists(kind, path, conditions_path, marked_path);
    action.set_param("conditions_prop_base", conditions_path);
    action.set_param("marked_for_hint_conditions_prop_base", marked_path);
    action.set_param("prop_base", path);
    // The paths stored above mean something only within one document, so the record carries that
    // document's id along with them.
    action.set_param("property_manager_id", manager_id);
    return action;
}

// One body for both containers; it asks no more of them than clear and push_back.
template <class Records>
void read_action_records(const std::string& names, const std::string& list_path, const std::string& manager_id,
                         Records& out) {
    // Times the whole list; the scope closes on return and on an exception alike.
    const ProfileScope section(kEnumActionsSection);
    if (properties::property_selecters()) properties::set_selecter(list_path, "actions", actions_selecter());
    // Clearing comes before the names are split, so the text of the names must not belong to a
    // record in this container.
    out.clear();
    std::vector<std::string> ids;
    sun_vale::split_semicolon_list(ids, names.c_str());
    // The position counts every piece, empty ones included. For "set_mark;show_object_2" the
    // second record has index 1 and kind "show_object". Each record is added as soon as it is
    // complete, so a failure in a later one does not undo it.
    for (std::size_t i = 0; i < ids.size(); ++i)
        out.push_back(read_action(ids[i], static_cast<int>(i), list_path, manager_id));
}

}  // namespace

void read_actions(const std::string& names, const std::string& list_path, const std::string& manager_id,
                  std::list<Action>& out) {
    read_action_records(names, list_path, manager_id, out);
}

// The document id is a copy here, so it may come from a record that the clearing destroys; the
// names and the list path are references and may not.
void read_scene_actions(const std::string& names, const std::string& list_path, std::string manager_id,
                        std::vector<Action>& out) {
    read_action_records(names, list_path, manager_id, out);
}

// Affects later reads only; records already built keep what they hold. It must not be called from
// inside the reader, because read_action calls through a reference to the very object replaced
// here.
void set_extra_action_reader(ExtraActionReader reader) { extra_action_reader() = std::move(reader); }

}  // namespace quill::wander_trail
