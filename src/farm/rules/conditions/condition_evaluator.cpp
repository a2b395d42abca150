// The condition evaluator: a record's block, its list, the kinds by name and the task overload.
#include "farm/rules/conditions/condition_evaluator.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "farm/rules/conditions/condition_data.h"
#include "farm/rules/conditions/condition_kinds.h"
#include "farm/rules/game.h"
#include "farm/towns/town.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_base_task.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/profile/profiler.h"

namespace sun_vale::utils {

namespace {

enum class ConditionKind {
    have_marks,
    have_not_marks,
    in_screen,
    not_in_screen,
    in_level_up_screen,
    in_perks_screen,
    in_buy_veg_screen,
    in_farm,
    in_town,
    have_vegetations_count_from_list,
    have_not_vegetations_all_from_list,
    have_vegetations_all_from_list,
    have_vegetations,
    have_not_vegetations,
    have_decoration_level,
    have_items,
    have_not_items,
    day_delay,
    bouqets_selled_counts,
    killed_vegs_counts,
    have_empty_ridge,
    have_not_empty_ridge,
    quest_status,
    have_bug,
    have_prize_item,
    have_dropped_bug_item,
    have_product_on_vegetation,
    water_is_full,
    water_is_not_full,
    have_vetation_want_water,
    have_dieing_vegetation,
    have_robin,
    need_sell_flowers,
    ridge_has_vegetation,
    ridge_has_not_vegetation,
    can_complete_task_path,
    cant_complete_task_path,
    is_survey,
    can_level_up,
    can_level_up_robin,
    script_function,
    have_global_shop_item,
    script_fucntion_text,
};

// A kind with its profiler section (null: none of its own).
struct ConditionKindEntry {
    ConditionKind kind;
    const char* section;
};

const std::unordered_map<std::string, ConditionKindEntry>& condition_kinds() {
    static const std::unordered_map<std::string, ConditionKindEntry> kinds{
        {"have_marks", {ConditionKind::have_marks, "utils::try_condition:have_marks"}},
        {"have_not_marks", {ConditionKind::have_not_marks, "utils::try_condition:have_not_marks"}},
        {"in_screen", {ConditionKind::in_screen, "utils::try_condition:in_screen"}},
        {"not_in_screen", {ConditionKind::not_in_screen, "utils::try_condition:in_screen"}},
        {"in_level_up_screen", {ConditionKind::in_level_up_screen, "utils::try_condition:in_level_up_screen"}},
        {"in_perks_screen", {ConditionKind::in_perks_screen, "utils::try_condition:in_perks_screen"}},
        {"in_buy_veg_screen", {ConditionKind::in_buy_veg_screen, "utils::try_condition:in_buy_veg_screen"}},
        {"in_farm", {ConditionKind::in_farm, "utils::try_condition:in_farm"}},
        {"in_town", {ConditionKind::in_town, "utils::try_condition:in_town"}},
        {"have_vegetations_count_from_list",
         {ConditionKind::have_vegetations_count_from_list, "utils::try_condition:have_vegetations_count_from_list"}},
        {"have_not_vegetations_all_from_list",
         {ConditionKind::have_not_vegetations_all_from_list,
          "utils::try_condition:have_not_vegetations_all_from_list"}},
        {"have_vegetations_all_from_list",
         {ConditionKind::have_vegetations_all_from_list, "utils::try_condition:have_vegetations_all_from_list"}},
        {"have_vegetations", {ConditionKind::have_vegetations, "utils::try_condition:have_vegetations"}},
        {"have_not_vegetations", {ConditionKind::have_not_vegetations, "utils::try_condition:have_vegetations"}},
        {"have_decoration_level", {ConditionKind::have_decoration_level, "utils::try_condition:have_decoration_level"}},
        {"have_items", {ConditionKind::have_items, "utils::try_condition:have_items"}},
        {"have_not_items", {ConditionKind::have_not_items, "utils::try_condition:have_not_items"}},
        {"day_delay", {ConditionKind::day_delay, "utils::try_condition:day_delay"}},
        {"bouqets_selled_counts", {ConditionKind::bouqets_selled_counts, "utils::try_condition:bouqets_selled_counts"}},
        {"killed_vegs_counts", {ConditionKind::killed_vegs_counts, "utils::try_condition:killed_vegs_counts"}},
        {"have_empty_ridge", {ConditionKind::have_empty_ridge, "utils::try_condition:have_empty_ridge"}},
        {"have_not_empty_ridge", {ConditionKind::have_not_empty_ridge, "utils::try_condition:have_not_empty_ridge"}},
        {"quest_status", {ConditionKind::quest_status, "utils::try_condition:quest_status_pat"}},
        {"have_bug", {ConditionKind::have_bug, nullptr}},
        {"have_prize_item", {ConditionKind::have_prize_item, nullptr}},
        {"have_dropped_bug_item", {ConditionKind::have_dropped_bug_item, nullptr}},
        {"have_product_on_vegetation", {ConditionKind::have_product_on_vegetation, nullptr}},
        {"water_is_full", {ConditionKind::water_is_full, nullptr}},
        {"water_is_not_full", {ConditionKind::water_is_not_full, nullptr}},
        {"have_vetation_want_water", {ConditionKind::have_vetation_want_water, nullptr}},
        {"have_dieing_vegetation", {ConditionKind::have_dieing_vegetation, nullptr}},
        {"have_robin", {ConditionKind::have_robin, nullptr}},
        {"need_sell_flowers", {ConditionKind::need_sell_flowers, nullptr}},
        {"ridge_has_vegetation", {ConditionKind::ridge_has_vegetation, nullptr}},
        {"ridge_has_not_vegetation", {ConditionKind::ridge_has_not_vegetation, nullptr}},
        {"can_complete_task_path",
         {ConditionKind::can_complete_task_path, "utils::try_condition:can_complete_task_path"}},
        {"cant_complete_task_path",
         {ConditionKind::cant_complete_task_path, "utils::try_condition:can_complete_task_path"}},
        {"is_survey", {ConditionKind::is_survey, nullptr}},
        {"can_level_up", {ConditionKind::can_level_up, nullptr}},
        {"can_level_up_robin", {ConditionKind::can_level_up_robin, nullptr}},
        {"script_function", {ConditionKind::script_function, nullptr}},
        {"have_global_shop_item", {ConditionKind::have_global_shop_item, nullptr}},
        {"script_fucntion_text", {ConditionKind::script_fucntion_text, nullptr}},
    };
    return kinds;
}

// The kind's parameters read from the node in the kind's order, then its test.
bool kind_holds(ConditionKind kind, ConditionData& node, Game& game) {
    namespace c = conditions;
    const auto text = [&node](const char* name, const std::string& fallback) {
        return read_condition_string(node, name, fallback);
    };
    const auto number = [&node](const char* name, std::int32_t fallback) {
        return read_condition_int(node, name, fallback);
    };
    const auto location = [&](const char* fallback) { return text("location", fallback); };
    switch (kind) {
    case ConditionKind::have_marks: return c::have_marks(text("marks", ""), game);
    case ConditionKind::have_not_marks: return c::have_not_marks(text("marks", ""), game);
    case ConditionKind::in_screen:
    case ConditionKind::not_in_screen: {
        const std::string where = location("location_1");
        const bool held = c::in_screen(where, text("screen_name", ""), game);
        return kind == ConditionKind::in_screen ? held : !held;
    }
    case ConditionKind::in_level_up_screen: return c::in_level_up_screen(location(""), game);
    case ConditionKind::in_perks_screen: return c::in_perks_screen(location(""), game);
    case ConditionKind::in_buy_veg_screen: return c::in_buy_veg_screen(location(""), game);
    case ConditionKind::in_farm: return c::in_farm(location(""), game);
    case ConditionKind::in_town: return c::in_town(location(""), game);
    case ConditionKind::have_vegetations_count_from_list: {
        const std::string names = text("name", "");
        return c::have_vegetations_count_from_list(names, number("count", 0), game);
    }
    case ConditionKind::have_not_vegetations_all_from_list: {
        const std::string names = text("name", "");
        return c::have_not_vegetations_all_from_list(names, number("count", 0), game);
    }
    case ConditionKind::have_vegetations_all_from_list: {
        const std::string names = text("name", "");
        return c::have_vegetations_all_from_list(names, number("count", 0), game);
    }
    case ConditionKind::have_vegetations:
    case ConditionKind::have_not_vegetations: {
        const std::string name = text("name", "");
        const bool held = c::have_vegetations(name, number("count", 0), game);
        return kind == ConditionKind::have_vegetations ? held : !held;
    }
    case ConditionKind::have_decoration_level: {
        const std::string name = text("name", "");
        return c::have_decoration_level(name, number("level", 1), game);
    }
    case ConditionKind::have_items:
    case ConditionKind::have_not_items: {
        const std::string name = text("name", "");
        const std::int32_t count = number("count", 0);
        const bool held = c::have_items(name, count, location(game.current_location().c_str()), game);
        return kind == ConditionKind::have_items ? held : !held;
    }
    case ConditionKind::day_delay: {
        const std::string id = text("id", "");
        return c::day_delay(id, number("delay", 0), game);
    }
    case ConditionKind::bouqets_selled_counts: {
        const std::string id = text("id", "");
        const std::string where = location(game.current_location().c_str());
        return c::bouqets_selled_counts(id, where, number("count", 0), game);
    }
    case ConditionKind::killed_vegs_counts: {
        const std::string id = text("id", "");
        return c::killed_vegs_counts(id, number("count", 0), game);
    }
    case ConditionKind::have_empty_ridge: return c::have_empty_ridge(game);
    case ConditionKind::have_not_empty_ridge: return c::have_not_empty_ridge(game);
    case ConditionKind::quest_status: {
        const std::string status = text("status", "quest_status_done");
        const std::string where = location("location_1");
        return c::quest_status(status, where, text("path", ""), game);
    }
    case ConditionKind::have_bug: return c::have_bug(location("location_1"), game);
    case ConditionKind::have_prize_item: return c::have_prize_item(location("location_1"), game);
    case ConditionKind::have_dropped_bug_item: return c::have_dropped_bug_item(location("location_1"), game);
    case ConditionKind::have_product_on_vegetation: return c::have_product_on_vegetation(location("location_1"), game);
    case ConditionKind::water_is_full: return c::water_is_full(location("location_1"), game);
    case ConditionKind::water_is_not_full: return c::water_is_not_full(location("location_1"), game);
    case ConditionKind::have_vetation_want_water: return c::have_vetation_want_water(location("location_1"), game);
    case ConditionKind::have_dieing_vegetation: return c::have_dieing_vegetation(location("location_1"), game);
    case ConditionKind::have_robin: return c::have_robin(location("location_1"), game);
    case ConditionKind::need_sell_flowers: return c::need_sell_flowers(game);
    case ConditionKind::ridge_has_vegetation:
    case ConditionKind::ridge_has_not_vegetation: {
        const std::string where = location("location_1");
        const bool held = c::ridge_has_vegetation(where, number("num_ridge", 0), game);
        return kind == ConditionKind::ridge_has_vegetation ? held : !held;
    }
    case ConditionKind::can_complete_task_path:
    case ConditionKind::cant_complete_task_path: {
        const std::string path = text("path", "");
        const bool held = c::can_complete_task_path(path, location("location_1"), game);
        return kind == ConditionKind::can_complete_task_path ? held : !held;
    }
    case ConditionKind::is_survey: return c::is_survey(read_condition_bool(node, "enable", true), game);
    case ConditionKind::can_level_up: return c::can_level_up(game);
    case ConditionKind::can_level_up_robin: return c::can_level_up_robin(game);
    case ConditionKind::script_function: return c::script_function(text("func_name", ""), game);
    case ConditionKind::have_global_shop_item: return c::have_global_shop_item(text("item_name", ""), game);
    case ConditionKind::script_fucntion_text: return c::script_fucntion_text(text("func_text", ""), game);
    }
    return true;
}

// The record's block: its entry names, node base and manager; empty without a complete block.
struct ConditionBlock {
    const std::string* list;
    const std::string* base;
    const std::string* manager_id;
};

std::optional<ConditionBlock> condition_block(const quill::kestrel_game::logic::Action& record) {
    const auto& params = record.params();
    const auto list = params.find("conditions");
    const auto base = params.find("conditions_prop_base");
    const auto manager = params.find("property_manager_id");
    if (list == params.end() || base == params.end() || manager == params.end()) return std::nullopt;
    return ConditionBlock{&list->second, &base->second, &manager->second};
}

}  // namespace

bool try_condition(const quill::kestrel_game::logic::Action& record, Game& game) {
    quill::ProfileScope scope("utils::try_condition();");
    const std::optional<ConditionBlock> block = condition_block(record);
    if (!block) return true;
    std::vector<std::string> names;
    split_semicolon_list(names, block->list->c_str());
    const auto& kinds = condition_kinds();
    std::string kind;
    std::string path;
    for (const std::string& name : names) {
        kind = name;
        quill::kestrel_game::utils::strip_name_number(kind);
        const auto found = kinds.find(kind);
        // Kinds of other evaluators (the task kinds, the quests' own) pass here unread.
        if (found == kinds.end()) continue;
        path.assign(*block->base).append(1, '/').append(name);
        ConditionData& node = get_condition_data(path, *block->manager_id);
        std::optional<quill::ProfileScope> kind_scope;
        if (found->second.section) kind_scope.emplace(found->second.section);
        if (!kind_holds(found->second.kind, node, game)) return false;
    }
    return true;
}

bool try_task_condition(const quill::kestrel_game::logic::Action& record, Game& game, const std::string& quest_path) {
    namespace pq = quill::kestrel::properties_quests;
    const boost::shared_ptr<Town> town = game.current_town();
    pq::PropertiesQuestManager* quests = town ? town->quest_manager_ptr() : nullptr;
    pq::PropertiesBaseQuest* quest = quests ? quests->quest_by_path(quest_path) : nullptr;
    if (!quest) return false;
    quill::ProfileScope scope("utils::try_condition();");
    const std::optional<ConditionBlock> block = condition_block(record);
    if (!block) return true;
    std::vector<std::string> names;
    split_semicolon_list(names, block->list->c_str());
    for (const std::string& name : names) {
        std::string kind = name;
        quill::kestrel_game::utils::strip_name_number(kind);
        const bool root = kind == "can_complete_task_root" || kind == "cant_complete_task_root";
        const bool negated = kind == "cant_complete_task" || kind == "cant_complete_task_root";
        if (!root && !negated && kind != "can_complete_task") continue;
        quill::ProfileScope task_scope("utils::try_condition:can_complete_task");
        // This overload keeps nothing: a holder per evaluation, as only dialogs ask it.
        quill::kestrel::KestrelPropertyHolder node(*block->base + "/" + name, *block->manager_id);
        const std::string task_name = node.get_string("name", "");
        if (task_name.empty()) continue;
        pq::PropertiesBaseQuest* owner = quest;
        while (root && owner->parent()) owner = owner->parent();
        quill::kestrel::properties_tasks::PropertiesBaseTask* task =
            town->tasks().task_by_path(owner->path() + "/" + task_name);
        if (!task || task->can_complete() == negated) return false;
    }
    return true;
}

}  // namespace sun_vale::utils
