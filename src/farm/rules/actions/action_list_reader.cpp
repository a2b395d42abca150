// The action schema: each action's parameters with their kinds and defaults.
#include "farm/rules/actions/action_list_reader.h"

#include <vector>

#include "farm/towns/actions_property_value_selecters.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_selecter.h"

namespace sun_vale {

namespace {

// Turns a list of action names and the property nodes under it into typed action records, driven
// by one constant table. Both public readers go through read_list and differ just in whether a
// name without a table row is kept. For each piece it opens the child node, strips the number from
// the name, looks up the row, reads the row's parameters and then adds the bookkeeping ones. The
// reading code branches on a parameter's kind, not on the action, so an action with parameters of
// the existing kinds needs a new row and no new code here.
enum class SchemaKind { text, integer, real, boolean, flag_text };

// Table rows fill this by position, so the field order is part of the table's format: "play_type"
// needs its nullptr to leave stored_as unset and still reach choices. The pointers are not copied,
// so the strings must outlive the table, as literals do.
struct SchemaParam {
    const char* key;
    SchemaKind kind;
    // The fallback for the text kind; read_schema_param has its own constants for the other kinds.
    const char* default_text = "";
    // The record's name for the value when it differs from the document's.
    const char* stored_as = nullptr;
    // The designer's fixed choices.
    const char* choices = nullptr;
};

// An empty params list still makes a name known: "pause" yields a record with the bookkeeping
// parameters, whereas read_action_list drops a name that has no row.
struct SchemaRow {
    const char* action;
    std::vector<SchemaParam> params;
};

SchemaParam text(const char* key) { return {key, SchemaKind::text}; }
SchemaParam integer(const char* key) { return {key, SchemaKind::integer, "0"}; }
// A switch that the document holds as a string, while boolean() is for one read with get_bool.
// Both end up as a bool in the record and count as true when missing.
SchemaParam flag(const char* key) { return {key, SchemaKind::flag_text, "true"}; }
SchemaParam boolean(const char* key) { return {key, SchemaKind::boolean, "true"}; }

// Built on the first call and constant afterwards, so the row pointers that schema_row hands out
// stay valid.
const std::vector<SchemaRow>& action_schema() {
    static const std::vector<SchemaRow> rows = {
        {"set_mark", {text("name")}},
        {"reset_mark", {text("name")}},
        {"start_mini_game", {text("name")}},
        {"enable_bug_item", {text("item"), integer("count")}},
        {"reset_bug_item", {text("item")}},
        {"add_exp", {integer("count")}},
        {"add_exp_helper", {integer("count")}},
        {"add_items", {text("name"), integer("count"), text("location")}},
        {"remove_items", {text("name"), integer("count")}},
        {"set_money", {integer("count")}},
        {"set_pests_key", {text("key")}},
        {"set_waves_name_key", {text("key")}},
        {"set_quest_group_id", {text("id"), text("location")}},
        {"enable_farm", {text("name")}},
        {"enable_town", {text("name")}},
        {"disable_farm", {text("name")}},
        {"disable_town", {text("name")}},
        {"store_state", {text("id")}},
        {"restore_state", {text("id")}},
        {"add_weapon", {text("name")}},
        {"start_script_func", {text("name")}},
        {"start_script_text", {text("script_text")}},
        {"enable_helper", {}},
        {"disable_helper", {}},
        {"clear_bouquets", {}},
        {"save_first_dieing_vegetation", {}},
        {"remove_all_vegetations", {}},
        {"start_day", {}},
        {"brake_day_loop", {}},
        {"close_app", {}},
        {"remove_vegetation", {text("name")}},
        {"add_vegetation", {text("name")}},
        {"enable_buy_vegetation", {text("name")}},
        {"disable_buy_vegetation", {text("name")}},
        {"reset_delay", {text("id")}},
        {"enable_buy_water", {flag("enable")}},
        {"set_grab_product_mark_mode", {{"value", SchemaKind::flag_text, "true", "enable"}}},
        {"enable_manual_work", {flag("enable")}},
        {"set_robin_fire", {flag("value")}},
        {"set_geather_magic", {flag("value")}},
        {"set_helper_grab", {text("veg_name"), flag("value")}},
        {"auto_go_to_town", {}},
        {"set_barrels", {integer("count")}},
        {"set_boxes", {integer("count")}},
        {"set_ridges", {integer("installed"), integer("not_installed")}},
        {"set_no_bugs", {integer("count")}},
        {"add_shop_items", {text("name"), integer("count")}},
        {"set_enciting_mode", {flag("enable")}},
        {"set_enciting_mode_radius", {{"radius", SchemaKind::real, "0"}, flag("enable")}},
        {"set_farm_day_loop", {flag("value")}},
        {"save_farm", {text("id")}},
        {"load_farm", {text("id")}},
        {"play_music_playlist",
         {text("play_list_name"), {"play_type", SchemaKind::text, "random", nullptr, "random; next"}}},
        {"load_money", {text("id")}},
        {"load_add_money", {text("id")}},
        {"set_quest_status_by_path",
         {text("quest_path"),
          text("location"),
          {"quest_status", SchemaKind::text, "", nullptr,
           "quest_status_done; quest_status_debug; quest_status_none; quest_status_active"}}},
        {"quest_enable_by_path", {text("quest_path"), text("location")}},
        {"quest_disable_by_path", {text("quest_path"), text("location")}},
        {"save_money", {text("id")}},
        {"start_dialog_path",
         {text("name"), {"quest_path", SchemaKind::text, "", "q_path"}, text("screen"), text("location")}},
        {"complete_task_path", {text("path"), text("location")}},
        {"set_bouquets_count", {integer("count"), text("location")}},
        {"debug_message", {text("text")}},
        {"win_game", {boolean("end_game")}},
        {"win_game_no_total_money", {boolean("end_game")}},
        {"set_decoration_level", {text("name"), text("location"), integer("level")}},
        {"set_boss_bug", {text("boss_name")}},
        {"start_tutorial", {text("name")}},
        {"start_tutorial_force", {text("name")}},
        {"start_task_path", {text("name"), text("path"), text("location")}},
        {"set_no_producing_flowers_mode", {boolean("enable"), text("location")}},
        {"set_no_want_water_flowers_mode", {boolean("enable"), text("location")}},
        {"set_no_price_bouquets_mode", {boolean("enable"), text("location")}},
        {"pause", {}},
        {"unpause", {}},
    };
    return rows;
}

// Expects the name with its number already stripped: "set_mark" finds its row, "set_mark_2" would
// not. A null result means the action is unknown, and the caller decides what to do with it.
const SchemaRow* schema_row(const std::string& action) {
    for (const SchemaRow& row : action_schema())
        if (action == row.action) return &row;
    return nullptr;
}

void read_schema_param(quill::kestrel::KestrelPropertyHolder& node, const SchemaParam& param,
                       quill::kestrel_game::logic::Action& record) {
    // Only the record's key changes. For set_grab_product_mark_mode the document is read at
    // "value" and the record gets "enable"; the selecter below also stays on the document's key.
    const std::string key = param.stored_as ? param.stored_as : param.key;
    switch (param.kind) {
    case SchemaKind::text: record.set_param(key, node.get_string(param.key, param.default_text)); break;
    // The braces give set_param an exact std::int32_t and refuse a narrowing conversion at compile
    // time.
    case SchemaKind::integer: record.set_param(key, std::int32_t{node.get_int(param.key, 0)}); break;
    case SchemaKind::real: record.set_param(key, node.get_float(param.key, 0.0f)); break;
    case SchemaKind::boolean: record.set_param(key, node.get_bool(param.key, true)); break;
    // The comparison is exact, so "True" or "1" gives false, while a missing value takes the
    // fallback "true" and gives true.
    case SchemaKind::flag_text: record.set_param(key, node.get_string(param.key, "true") == "true"); break;
    }
    // The selecter registry is null when there is no designer, and then the choices have no
    // effect: a value outside them is stored as read.
    if (param.choices && quill::properties::property_selecters())
        quill::properties::set_selecter(node.name(), param.key,
                                        quill::properties::make_strings_selecter(param.choices, false, false, false));
}

void read_list(const std::string& actions, const std::string& list_path, const std::string& manager_id,
               bool keep_unknown, quill::kestrel_game::logic::ActionList& out) {
    const bool designer = quill::properties::property_selecters() != nullptr;
    if (designer) quill::properties::set_selecter(list_path, "actions", game_actions_selecter());
    // Cleared before the split, so an empty list text leaves no records from an earlier read.
    out.clear();
    std::vector<std::string> pieces;
    split_semicolon_list(pieces, actions.c_str());
    for (const std::string& piece : pieces) {
        // An empty piece names no child; without this skip it would open the path ending in "/" as
        // a node.
        if (piece.empty()) continue;
        // The path keeps the number that the record's name loses. With "set_mark;set_mark_2" two
        // nodes are opened, each with its own "name", and both records are called "set_mark".
        // Repeating "set_mark" unnumbered would read one node twice and give two equal records.
        quill::kestrel::KestrelPropertyHolder node(list_path + "/" + piece, manager_id);
        std::string name = piece;
        quill::kestrel_game::utils::strip_name_number(name);
        quill::kestrel_game::logic::Action record(name);
        const SchemaRow* row = schema_row(name);
        // Without a row there are no kinds to read by, so an unknown action gets just the
        // parameters set below.
        if (row)
            for (const SchemaParam& param : row->params) read_schema_param(node, param, record);
        record.set_param("action_delay", node.get_float("action_delay", 0.0f));
        quill::kestrel::KestrelPropertyHolder conditions(node.name() + "/conditions", manager_id);
        const std::string condition_text = conditions.get_string("conditions", "");
        if (designer) quill::properties::set_selecter(conditions.name(), "conditions", game_conditions_selecter());
        record.set_param("conditions", condition_text);
        // Conditions live in a child node of the action. The record keeps both node paths and the
        // manager id, which together are enough to open the same nodes again.
        record.set_param("conditions_prop_base", conditions.name());
        record.set_param("prop_base", node.name());
        record.set_param("property_manager_id", manager_id);
        // Tested last, so even a name that is then dropped has had its delay and conditions read.
        // Records keep the order of the pieces in the list.
        if (row || keep_unknown) out.push_back(record);
    }
}

}  // namespace

void read_action_list(const std::string& actions, const std::string& list_path, const std::string& manager_id,
                      quill::kestrel_game::logic::ActionList& out) {
    read_list(actions, list_path, manager_id, false, out);
}

void read_open_action_list(const std::string& actions, const std::string& list_path, const std::string& manager_id,
                           quill::kestrel_game::logic::ActionList& out) {
    read_list(actions, list_path, manager_id, true, out);
}

}  // namespace sun_vale
