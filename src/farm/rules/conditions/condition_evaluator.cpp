// The condition evaluator: the block of a record, its list and the kinds known so far.
#include "farm/rules/conditions/condition_evaluator.h"

#include <vector>

#include "farm/app/game_config_values.h"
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

// One condition of a block: its kind's test over the parameters of its node.
bool condition_holds(const std::string& kind, quill::kestrel::KestrelPropertyHolder& node, Game& /*game*/) {
    if (kind == "is_survey") return node.get_bool("enable", true) == survey_mode_enabled();
    return true;
}

// The block's entry names with its node base and manager; false without a complete block.
bool condition_block(const quill::kestrel_game::logic::Action& record, std::vector<std::string>& names,
                     std::string& base, std::string& manager_id) {
    const auto& params = record.params();
    const auto list = params.find("conditions");
    const auto base_found = params.find("conditions_prop_base");
    const auto manager_found = params.find("property_manager_id");
    if (list == params.end() || base_found == params.end() || manager_found == params.end()) return false;
    split_semicolon_list(names, list->second.c_str());
    base = base_found->second;
    manager_id = manager_found->second;
    return true;
}

}  // namespace

bool try_condition(const quill::kestrel_game::logic::Action& record, Game& game) {
    quill::ProfileScope scope("utils::try_condition();");
    std::vector<std::string> names;
    std::string base, manager_id;
    if (!condition_block(record, names, base, manager_id)) return true;
    for (const std::string& name : names) {
        std::string kind = name;
        quill::kestrel_game::utils::strip_name_number(kind);
        quill::kestrel::KestrelPropertyHolder node(base + "/" + name, manager_id);
        if (!condition_holds(kind, node, game)) return false;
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
    std::vector<std::string> names;
    std::string base, manager_id;
    if (!condition_block(record, names, base, manager_id)) return true;
    for (const std::string& name : names) {
        std::string kind = name;
        quill::kestrel_game::utils::strip_name_number(kind);
        const bool root = kind == "can_complete_task_root" || kind == "cant_complete_task_root";
        const bool negated = kind == "cant_complete_task" || kind == "cant_complete_task_root";
        if (!root && !negated && kind != "can_complete_task") continue;
        quill::ProfileScope task_scope("utils::try_condition:can_complete_task");
        quill::kestrel::KestrelPropertyHolder node(base + "/" + name, manager_id);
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
