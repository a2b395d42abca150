// The executor's table: each action's parameters in reading order, then its handler.
#include "farm/rules/actions/action_executor.h"

#include <unordered_map>

#include "farm/rules/actions/farm_actions.h"
#include "farm/rules/actions/game_actions.h"
#include "farm/rules/actions/item_actions.h"
#include "farm/rules/actions/quest_actions.h"
#include "farm/rules/actions/win_actions.h"

namespace sun_vale {

namespace {

using quill::kestrel_game::logic::Action;

// Reads a record's parameters in order; the first missing required one turns it false, and
// nothing after it is read.
class ActionArgs {
public:
    // Made for one record at a time and read by the row that runs it. It holds a reference, so the
    // record must outlive it; execute_game_action keeps both within one call.
    explicit ActionArgs(const Action& action) : action_(action) {}

    // Answers an empty string once anything required is missing, which can't be told from a real
    // empty value. A row must therefore test the whole object before it uses what it read.
    std::string text(const char* name) {
        std::string value;
        if (complete_ && !action_.get_string_param(name, value)) complete_ = false;
        return value;
    }
    // The fallback is put in first and the getter's answer ignored, so a missing optional
    // parameter doesn't stop the handler. After an earlier required one was missing, the fallback
    // comes back without a read.
    std::string text_or(const char* name, const std::string& fallback) {
        std::string value = fallback;
        if (complete_) action_.get_string_param(name, value);
        return value;
    }
    // Zero stands for a missing number only until the row's test of args; a record that really
    // says 0 keeps complete_ true and reaches its handler.
    std::int32_t integer(const char* name) {
        std::int32_t value = 0;
        if (complete_ && !action_.get_int(name, value)) complete_ = false;
        return value;
    }
    std::int32_t integer_or(const char* name, std::int32_t fallback) {
        std::int32_t value = fallback;
        if (complete_) action_.get_int(name, value);
        return value;
    }
    // A missing flag does not count as false: it clears complete_ and the handler isn't run.
    bool flag(const char* name) {
        bool value = false;
        if (complete_ && !action_.get_bool_param(name, value)) complete_ = false;
        return value;
    }
    // Meaningful after the last read of a row; tested earlier, it would say nothing about the
    // parameters still to come. Explicit, so it can't slip into arithmetic or an integer argument.
    explicit operator bool() const { return complete_; }

private:
    const Action& action_;
    // Goes from true to false and never back, so the one test at the end of a row covers all its
    // reads.
    bool complete_ = true;
};

using Handler = void (*)(ActionArgs& args, Game& game);

// Rows of one text parameter, and of one flag.
template <void (*H)(const std::string&, Game&)>
void text_row(ActionArgs& args, Game& game, const char* name) {
    const std::string value = args.text(name);
    if (args) H(value, game);
}

// The handler is a template argument, not a captured value. A lambda without captures converts to
// the plain function pointer that Handler is; capturing would break that. It suits handlers that
// take a const std::string& and the game.
#define SV_TEXT_ROW(action, param, handler)                                                 \
    {                                                                                       \
        action, [](ActionArgs& args, Game& game) { text_row<&handler>(args, game, param); } \
    }
#define SV_FLAG_ROW(action, param, handler)        \
    {                                              \
        action, [](ActionArgs& args, Game& game) { \
            const bool value = args.flag(param);   \
            if (args) handler(value, game);        \
        }                                          \
    }
// No range is applied here: zero and negative numbers reach the handler as they stand in the
// record.
#define SV_INT_ROW(action, param, handler)                  \
    {                                                       \
        action, [](ActionArgs& args, Game& game) {          \
            const std::int32_t value = args.integer(param); \
            if (args) handler(value, game);                 \
        }                                                   \
    }
// Reads nothing, so the handler runs whatever parameters the record carries.
#define SV_BARE_ROW(action, handler)                           \
    {                                                          \
        action, [](ActionArgs&, Game& game) { handler(game); } \
    }

// Built on the first call and shared by the later ones. The keys are the action names as records
// spell them, so changing one makes records with the old name unknown to execute_game_action.
const std::unordered_map<std::string, Handler>& executor_rows() {
    static const std::unordered_map<std::string, Handler> rows = {
        SV_TEXT_ROW("set_mark", "name", set_mark_action),
        SV_TEXT_ROW("reset_mark", "name", reset_mark_action),
        SV_TEXT_ROW("start_mini_game", "name", start_mini_game_action),
        SV_INT_ROW("add_exp", "count", add_exp_action),
        SV_INT_ROW("add_exp_helper", "count", add_exp_robin_action),
        {"add_items",
         [](ActionArgs& args, Game& game) {
             // Only the name is required. A record with the name "rose" and nothing else calls
             // add_items with "rose", 1 and an empty location; one without a name reads no further
             // and adds nothing.
             const std::string names = args.text("name");
             const std::int32_t count = args.integer_or("count", 1);
             const std::string location = args.text_or("location", std::string());
             if (args) add_items(names, count, location, game);
         }},
        {"remove_items",
         [](ActionArgs& args, Game& game) {
             const std::string names = args.text("name");
             const std::int32_t count = args.integer_or("count", 1);
             if (args) remove_items_action(names, count, game);
         }},
        SV_INT_ROW("set_money", "count", set_money_action),
        SV_TEXT_ROW("enable_farm", "name", enable_farm_action),
        SV_TEXT_ROW("enable_town", "name", enable_town_action),
        SV_TEXT_ROW("disable_farm", "name", disable_farm_action),
        SV_TEXT_ROW("disable_town", "name", disable_town_action),
        SV_TEXT_ROW("add_weapon", "name", add_weapon_action),
        SV_BARE_ROW("enable_helper", enable_helper_action),
        SV_BARE_ROW("disable_helper", disable_helper_action),
        SV_BARE_ROW("clear_bouquets", clear_bouquets_action),
        {"enable_bug_item",
         [](ActionArgs& args, Game& game) {
             const std::string item = args.text("item");
             // Required here, unlike the count of add_items: without it the action does nothing.
             const std::int32_t count = args.integer("count");
             if (args) enable_bug_item_action(item, count, game);
         }},
        SV_TEXT_ROW("reset_bug_item", "item", reset_bug_item_action),
        SV_TEXT_ROW("start_script_func", "name", start_script_func_action),
        SV_TEXT_ROW("set_pests_key", "key", set_pests_key_action),
        SV_TEXT_ROW("set_waves_name_key", "key", set_waves_name_key_action),
        SV_BARE_ROW("remove_all_vegetations", remove_all_vegetations_action),
        SV_TEXT_ROW("remove_vegetation", "name", remove_vegetation_action),
        SV_TEXT_ROW("add_vegetation", "name", add_vegetation_action),
        SV_TEXT_ROW("enable_buy_vegetation", "name", enable_buy_vegetation_action),
        SV_TEXT_ROW("disable_buy_vegetation", "name", disable_buy_vegetation_action),
        SV_FLAG_ROW("enable_buy_water", "enable", enable_buy_water_action),
        SV_FLAG_ROW("set_grab_product_mark_mode", "enable", set_grab_product_mark_mode_action),
        SV_FLAG_ROW("enable_manual_work", "enable", enable_manual_work_action),
        SV_INT_ROW("set_no_bugs", "count", set_no_bugs_action),
        {"set_helper_grab",
         [](ActionArgs& args, Game& game) {
             const std::string plant = args.text("veg_name");
             const bool value = args.flag("value");
             // The handler takes the flag first although the plant is read first; the locals keep
             // reading order and argument order apart.
             if (args) set_helper_grab_action(value, plant, game);
         }},
        {"add_shop_items",
         [](ActionArgs& args, Game& game) {
             const std::string name = args.text("name");
             const std::int32_t count = args.integer_or("count", 1);
             if (args) add_shop_item_action(name, count, game);
         }},
        SV_FLAG_ROW("set_enciting_mode", "enable", set_enciting_mode_action),
        {"set_enciting_mode_radius",
         [](ActionArgs& args, Game& game) {
             const bool enable = args.flag("enable");
             const std::int32_t radius = args.integer("radius");
             // The radius is read as a whole number and converted here, so 5 becomes 5.0f. It is
             // required even when enable is false.
             if (args) set_enciting_mode_radius_action(enable, static_cast<float>(radius), game);
         }},
        SV_FLAG_ROW("set_farm_day_loop", "value", set_farm_day_loop_action),
        SV_INT_ROW("set_barrels", "count", set_barrels_action),
        SV_INT_ROW("set_boxes", "count", set_boxes_action),
        {"set_ridges",
         [](ActionArgs& args, Game& game) {
             const std::int32_t installed = args.integer("installed");
             const std::int32_t not_installed = args.integer("not_installed");
             // Both numbers are needed: a record that gives just one of them changes nothing,
             // since the other doesn't fall back to a default.
             if (args) set_ridges_action(installed, not_installed, game);
         }},
        {"auto_go_to_town", [](ActionArgs&, Game& game) { set_need_to_go_town_action(true, game); }},
        {"set_quest_status_by_path",
         [](ActionArgs& args, Game& game) {
             const std::string path = args.text("quest_path");
             const std::string location = args.text("location");
             const std::string status = args.text("quest_status");
             // Location comes before path here, the reverse of the reading order. All three are
             // strings, so a swapped pair would still compile and hand the handler the wrong
             // values.
             if (args) set_quest_status_by_path_action(location, path, status, game);
         }},
        {"quest_enable_by_path",
         [](ActionArgs& args, Game& game) {
             const std::string path = args.text("quest_path");
             const std::string location = args.text("location");
             if (args) quest_enable_by_path_action(location, path, game);
         }},
        {"quest_disable_by_path",
         [](ActionArgs& args, Game& game) {
             const std::string path = args.text("quest_path");
             const std::string location = args.text("location");
             if (args) quest_disable_by_path_action(location, path, game);
         }},
        {"start_dialog_path",
         [](ActionArgs& args, Game& game) {
             const std::string name = args.text("name");
             const std::string path = args.text("q_path");
             const std::string location = args.text("location");
             // The one optional parameter of this row; an empty screen is what the handler gets
             // when the record names none. It is read last and passed after game.
             const std::string screen = args.text_or("screen", std::string());
             if (args) start_dialog_path_action(name, location, path, game, screen);
         }},
        {"complete_task_path",
         [](ActionArgs& args, Game& game) {
             const std::string path = args.text("path");
             const std::string location = args.text("location");
             // Location first, path second, whereas start_task_path passes its path before its
             // location.
             if (args) complete_task_path_action(location, path, game);
         }},
        {"set_quest_group_id",
         [](ActionArgs& args, Game& game) {
             const std::string id = args.text("id");
             const std::string location = args.text("location");
             if (args) set_quest_group_id_action(location, id, game);
         }},
        SV_TEXT_ROW("reset_delay", "id", reset_delay_action),
        SV_TEXT_ROW("debug_message", "text", debug_message_action),
        {"start_day", [](ActionArgs&, Game& game) { start_day_action(true, game); }},
        SV_TEXT_ROW("store_state", "id", store_state_action),
        SV_TEXT_ROW("restore_state", "id", restore_state_action),
        SV_TEXT_ROW("save_farm", "id", save_farm_action),
        SV_TEXT_ROW("save_money", "id", save_money_action),
        SV_TEXT_ROW("load_money", "id", load_money_action),
        SV_TEXT_ROW("load_add_money", "id", load_add_money_action),
        SV_TEXT_ROW("load_farm", "id", load_farm_action),
        SV_FLAG_ROW("set_geather_magic", "value", set_geather_magic_action),
        SV_FLAG_ROW("set_robin_fire", "value", set_robin_fire_action),
        {"set_decoration_level",
         [](ActionArgs& args, Game& game) {
             const std::string name = args.text("name");
             const std::string location = args.text("location");
             const std::int32_t level = args.integer("level");
             // Level is read last, so a missing name or location leaves it at 0 unread; the test
             // stops that 0 from being taken for a level.
             if (args) set_decoration_level_action(name, location, level, game);
         }},
        SV_TEXT_ROW("set_boss_bug", "boss_name", set_boss_bug_action),
        {"set_bouquets_count",
         [](ActionArgs& args, Game& game) {
             const std::string location = args.text("location");
             const std::int32_t count = args.integer("count");
             if (args) set_bouquets_count_action(location, count, game);
         }},
        SV_TEXT_ROW("start_tutorial", "name", start_tutorial_action),
        SV_TEXT_ROW("start_tutorial_force", "name", start_tutorial_force_action),
        {"start_task_path",
         [](ActionArgs& args, Game& game) {
             const std::string name = args.text("name");
             const std::string path = args.text("path");
             const std::string location = args.text("location");
             // This handler takes the strings in reading order: name, path, location. The argument
             // order of complete_task_path does not fit it.
             if (args) start_task_path_action(name, path, location, game);
         }},
        {"set_no_producing_flowers_mode",
         [](ActionArgs& args, Game& game) {
             const bool enable = args.flag("enable");
             const std::string location = args.text("location");
             if (args) set_no_producing_flowers_mode_action(enable, location, game);
         }},
        {"set_no_want_water_flowers_mode",
         [](ActionArgs& args, Game& game) {
             const bool enable = args.flag("enable");
             const std::string location = args.text("location");
             if (args) set_no_want_water_flowers_mode_action(enable, location, game);
         }},
        {"set_no_price_bouquets_mode",
         [](ActionArgs& args, Game& game) {
             const bool enable = args.flag("enable");
             const std::string location = args.text("location");
             // As in the two rows above, false with a location is a full request: it runs the
             // handler with enable false, unlike a record that leaves enable out.
             if (args) set_no_price_bouquets_mode_action(enable, location, game);
         }},
        SV_FLAG_ROW("win_game", "end_game", win_game_action),
        SV_FLAG_ROW("win_game_no_total_money", "end_game", win_game_no_total_money_action),
        SV_BARE_ROW("pause", pause_action),
        SV_BARE_ROW("unpause", unpause_action),
        SV_BARE_ROW("save_first_dieing_vegetation", save_first_dieing_vegetation_action),
        SV_TEXT_ROW("start_script_text", "script_text", start_script_text_action),
        {"play_music_playlist",
         [](ActionArgs& args, Game& game) {
             const std::string playlist = args.text("play_list_name");
             const std::string play_type = args.text("play_type");
             if (args) play_music_playlist(playlist, play_type, game);
         }},
        SV_BARE_ROW("close_app", close_app),
    };
    return rows;
}

#undef SV_TEXT_ROW
#undef SV_FLAG_ROW
#undef SV_INT_ROW
#undef SV_BARE_ROW

}  // namespace

// True tells that the name has a row, not that the handler ran: a record of a known action with a
// required parameter missing also gives true. False means an unknown name alone, and then no
// handler is called.
bool execute_game_action(const Action& action, Game& game) {
    const auto& rows = executor_rows();
    const auto row = rows.find(action.name());
    if (row == rows.end()) return false;
    // Fresh for each call, so a parameter missing from one record can't block the next.
    ActionArgs args(action);
    row->second(args, game);
    return true;
}

}  // namespace sun_vale
